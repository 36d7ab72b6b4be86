// Drawing tools the picture recipes share: 2D points, signed distance shapes and the recipe
// record. Internal to src/art: each file of recipes adds its pictures to one map with them.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qf::art {

struct P {
    float x, y;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }
inline float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
inline float cross(P a, P b) { return a.x * b.y - a.y * b.x; }
inline float len(P a) { return std::sqrt(dot(a, a)); }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline P dir(float degrees) { return {std::cos(degrees * 3.14159265f / 180), std::sin(degrees * 3.14159265f / 180)}; }

// Signed distances: negative inside.
inline float sdCircle(P p, P c, float r) { return len(p - c) - r; }
inline float sdBox(P p, P c, P half) {
    const P d{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
    const P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return len(o) + std::min(std::max(d.x, d.y), 0.0f);
}
inline float sdRoundBox(P p, P c, P half, float r) { return sdBox(p, c, {half.x - r, half.y - r}) - r; }
inline float sdSegment(P p, P a, P b, float width) {
    const P pa = p - a, ba = b - a;
    const float h = clamp01(dot(pa, ba) / dot(ba, ba));
    return len(pa - ba * h) - width;
}
inline float sdPolygon(P p, const std::vector<P>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const P e = v[j] - v[i], w = p - v[i];
        const P b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
inline float sdStar5(P p, float r, float rf) {
    const P k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p = p - k1 * (2 * std::max(dot(k1, p), 0.0f));
    p = p - k2 * (2 * std::max(dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    const P ba = P{-k1.y, k1.x} * rf - P{0, 1};
    const float h = std::clamp(dot(p, ba) / dot(ba, ba), 0.0f, r);
    const float sgn = (p.y * ba.x - p.x * ba.y) >= 0 ? 1.0f : -1.0f;
    return len(p - ba * h) * sgn;
}
// Inside the wedge from angle a0 counter-clockwise to a1 (less than 180 degrees apart), around c.
inline float sdWedge(P p, P c, float a0, float a1) {
    const P q = p - c;
    return std::max(-cross(dir(a0), q), -cross(q, dir(a1)));
}
inline float unite(float a, float b) { return std::min(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }

// A colour a picture is painted in before the sprite's tint multiplies it; white by default, so
// most pictures take their colour from the scene alone.
struct Rgb {
    float r = 1, g = 1, b = 1;
};
inline Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A picture: at a point (the larger side spans -1..1, y up) and the pixel size there, it gives the
// coverage (alpha), the brightness and the paint.
struct Sample {
    float alpha, light = 1;
    Rgb paint{};
};
using Shape = std::function<Sample(P p, float px)>;

inline Sample fill(float d, float px, float light = 1) { return {clamp01(0.5f - d / px), light}; }

struct Recipe {
    int width = 256, height = 256;
    Shape shape;
    float slice = 0;
};

using Recipes = std::map<std::string, Recipe>;

}  // namespace qf::art
