// Small value types shared by the engine and the game: 2D vectors, colours, 2D transforms.
#pragma once

#include <cmath>

namespace qf {

struct Vec2 {
    float x = 0, y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// Red, green, blue, alpha on a 0-to-1 scale.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

inline Vec2 rotate(Vec2 v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Position, rotation (degrees, counter-clockwise) and scale of an object relative to its parent.
struct Transform2D {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};

    // Maps a point from this transform's space to the parent's space.
    Vec2 apply(Vec2 p) const { return rotate({p.x * scale.x, p.y * scale.y}, rotation) + position; }
    // Maps a point from the parent's space into this transform's space.
    Vec2 invert(Vec2 p) const {
        const Vec2 r = rotate(p - position, -rotation);
        return {scale.x != 0 ? r.x / scale.x : 0, scale.y != 0 ? r.y / scale.y : 0};
    }
    // Composition: `child` given relative to this transform, result relative to this one's parent.
    Transform2D combine(const Transform2D& child) const {
        Transform2D out;
        out.position = apply(child.position);
        out.rotation = rotation + child.rotation;
        out.scale = {scale.x * child.scale.x, scale.y * child.scale.y};
        return out;
    }
};

}  // namespace qf
