/*
 * Turns the outlines that drawOutlines reports in world units into SDL lines, triangles and small
 * rects. drawWorld passes itself as the sink, so polygon, segment and point are called back while
 * it runs; they map their points through the camera and set the draw colour just before they draw.
 * The renderer and the camera are only borrowed and must outlive the object.
 */
#include "platform/render/PhysicsDebugDraw.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/SdlColor.h"

namespace qf {

PhysicsDebugDraw::PhysicsDebugDraw(SDL_Renderer* renderer, const Camera& camera)
    : renderer_(renderer), camera_(camera) {}

void PhysicsDebugDraw::drawWorld(PhysicsWorld& world) {
    // Geometry without a texture uses this mode; without blending, the faint fill would hide the
    // sprites under it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawOutlines(world, *this);
}

SDL_FPoint PhysicsDebugDraw::toScreen(Vec2 p) const {
    const Vec2 s = camera_.worldToScreen(p);
    return {s.x, s.y};
}

void PhysicsDebugDraw::setColor(Color c, float alpha) {
    SDL_SetRenderDrawColor(renderer_, colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(alpha));
}

void PhysicsDebugDraw::polygon(const std::vector<Vec2>& points, Color color, bool filled) {
    const int count = static_cast<int>(points.size());
    if (count < 2) return;
    // One extra point repeats the first, so the line strip closes.
    std::vector<SDL_FPoint> pts(count + 1);
    for (int i = 0; i < count; ++i) pts[i] = toScreen(points[i]);
    pts[count] = pts[0];
    if (filled && count >= 3) {
        std::vector<SDL_Vertex> vertices(count);
        const SDL_Color c{colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(0.3f)};
        for (int i = 0; i < count; ++i) vertices[i] = SDL_Vertex{pts[i], c, {0, 0}};
        std::vector<int> indices;
        // A fan around point 0, which suits convex shapes: five points give 0 1 2, 0 2 3 and 0 3
        // 4.
        for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer_, nullptr, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
    }
    setColor(color, 1);
    SDL_RenderDrawLinesF(renderer_, pts.data(), count + 1);
}

void PhysicsDebugDraw::segment(Vec2 a, Vec2 b, Color color) {
    const SDL_FPoint sa = toScreen(a), sb = toScreen(b);
    setColor(color, 1);
    SDL_RenderDrawLineF(renderer_, sa.x, sa.y, sb.x, sb.y);
}

void PhysicsDebugDraw::point(Vec2 p, float pixels, Color color) {
    const SDL_FPoint s = toScreen(p);
    setColor(color, 1);
    const SDL_FRect r{s.x - pixels / 2, s.y - pixels / 2, pixels, pixels};
    SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace qf
