#include "platform/render/PhysicsDebugDraw.h"

#include <cmath>
#include <vector>

#include "platform/render/Camera.h"

namespace qf {

namespace {
constexpr int kCircleSegments = 24;
Uint8 byte(float v) { return static_cast<Uint8>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255)); }
}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw(SDL_Renderer* renderer, const Camera& camera)
    : renderer_(renderer), camera_(camera) {
    // Box2D's own joint drawing puts half-metre circles on every hinge, which buries a rope of
    // short links; joints are drawn here instead, as anchor lines.
    SetFlags(e_shapeBit);
}

void PhysicsDebugDraw::drawWorld(b2World& world) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    world.SetDebugDraw(this);
    world.DebugDraw();
    world.SetDebugDraw(nullptr);
    const b2Color line(0.5f, 0.8f, 0.8f), anchor(1.0f, 0.85f, 0.3f);
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        const b2Vec2 a = j->GetAnchorA(), b = j->GetAnchorB();
        if (j->GetBodyA()->GetType() != b2_staticBody) DrawSegment(j->GetBodyA()->GetPosition(), a, line);
        if (j->GetBodyB()->GetType() != b2_staticBody) DrawSegment(j->GetBodyB()->GetPosition(), b, line);
        DrawSegment(a, b, anchor);
        DrawPoint(a, 4, anchor);
    }
}

SDL_FPoint PhysicsDebugDraw::toScreen(const b2Vec2& p) const {
    const Vec2 s = camera_.worldToScreen({p.x, p.y});
    return {s.x, s.y};
}

void PhysicsDebugDraw::setColor(const b2Color& c, float alpha) {
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(alpha));
}

void PhysicsDebugDraw::fill(const SDL_FPoint* points, int count, const b2Color& color) {
    if (count < 3) return;
    std::vector<SDL_Vertex> vertices(count);
    const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(0.3f)};
    for (int i = 0; i < count; ++i) vertices[i] = SDL_Vertex{points[i], c, {0, 0}};
    std::vector<int> indices;
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    if (vertexCount < 2) return;
    std::vector<SDL_FPoint> pts(vertexCount + 1);
    for (int i = 0; i < vertexCount; ++i) pts[i] = toScreen(vertices[i]);
    pts[vertexCount] = pts[0];
    setColor(color, 1);
    SDL_RenderDrawLinesF(renderer_, pts.data(), vertexCount + 1);
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    std::vector<SDL_FPoint> pts(vertexCount);
    for (int i = 0; i < vertexCount; ++i) pts[i] = toScreen(vertices[i]);
    fill(pts.data(), vertexCount, color);
    DrawPolygon(vertices, vertexCount, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 v[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2 * b2_pi * i / kCircleSegments;
        v[i] = center + radius * b2Vec2(std::cos(a), std::sin(a));
    }
    DrawPolygon(v, kCircleSegments, color);
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    SDL_FPoint pts[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2 * b2_pi * i / kCircleSegments;
        pts[i] = toScreen(center + radius * b2Vec2(std::cos(a), std::sin(a)));
    }
    fill(pts, kCircleSegments, color);
    DrawCircle(center, radius, color);
    DrawSegment(center, center + radius * axis, color);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    const SDL_FPoint a = toScreen(p1), b = toScreen(p2);
    setColor(color, 1);
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
    const float len = 0.4f;
    DrawSegment(xf.p, xf.p + len * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + len * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    const SDL_FPoint s = toScreen(p);
    setColor(color, 1);
    const SDL_FRect r{s.x - size / 2, s.y - size / 2, size, size};
    SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace qf
