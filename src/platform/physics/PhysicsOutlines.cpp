/*
 * Draws the physics world through Box2D's debug draw interface and hands the result to an
 * OutlineSink in engine types. drawOutlines lends the world an Adaptor for one DebugDraw call,
 * which emits the shapes, then walks the joint list itself and sends the anchor lines through the
 * same Adaptor.
 */
#include "platform/physics/PhysicsOutlines.h"

#include <cmath>

#include "platform/physics/Box2dAccess.h"

namespace qf {

namespace {

constexpr int kCircleSegments = 24;

Vec2 vec(const b2Vec2& v) { return {v.x, v.y}; }
// Box2D's own alpha is dropped; the sink gets opaque colours.
Color color(const b2Color& c) { return {c.r, c.g, c.b, 1}; }

// Box2D's shape drawing handed on in the engine's types.
class Adaptor : public b2Draw {
public:
    explicit Adaptor(OutlineSink& sink) : sink_(sink) {
        // Box2D's own joint drawing puts half-metre circles on every hinge, which buries a rope of
        // short links; joints are drawn as anchor lines instead.
        SetFlags(e_shapeBit);
    }
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& c) override { polygon(vertices, count, c, false); }
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& c) override { polygon(vertices, count, c, true); }
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& c) override { circle(centre, radius, c, false); }
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& c) override {
        circle(centre, radius, c, true);
        DrawSegment(centre, centre + radius * axis, c);
    }
    void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& c) override { sink_.segment(vec(a), vec(b), color(c)); }
    void DrawTransform(const b2Transform& xf) override {
        const float len = 0.4f;
        DrawSegment(xf.p, xf.p + len * xf.q.GetXAxis(), b2Color(1, 0, 0));
        DrawSegment(xf.p, xf.p + len * xf.q.GetYAxis(), b2Color(0, 1, 0));
    }
    void DrawPoint(const b2Vec2& p, float size, const b2Color& c) override { sink_.point(vec(p), size, color(c)); }

private:
    void polygon(const b2Vec2* vertices, int32 count, const b2Color& c, bool filled) {
        std::vector<Vec2> points(count);
        for (int i = 0; i < count; ++i) points[i] = vec(vertices[i]);
        sink_.polygon(points, color(c), filled);
    }
    // With 24 segments the corners lie 15 degrees apart. The first point is not repeated at the
    // end, because the sink closes the polygon itself.
    void circle(const b2Vec2& centre, float radius, const b2Color& c, bool filled) {
        std::vector<Vec2> points(kCircleSegments);
        for (int i = 0; i < kCircleSegments; ++i) {
            const float a = 2 * b2_pi * i / kCircleSegments;
            points[i] = vec(centre + radius * b2Vec2(std::cos(a), std::sin(a)));
        }
        sink_.polygon(points, color(c), filled);
    }

    OutlineSink& sink_;
};

}  // namespace

void drawOutlines(PhysicsWorld& physics, OutlineSink& sink) {
    b2World& world = box2dWorld(physics);
    Adaptor adaptor(sink);
    world.SetDebugDraw(&adaptor);
    world.DebugDraw();
    // The adaptor lives on this stack frame, so the world must not keep its address after the
    // return.
    world.SetDebugDraw(nullptr);
    const b2Color line(0.5f, 0.8f, 0.8f), anchor(1.0f, 0.85f, 0.3f);
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        const b2Vec2 a = j->GetAnchorA(), b = j->GetAnchorB();
        // Static bodies get no line: the world's ground body sits at the origin, and a joint to it
        // would draw a long line from there.
        if (j->GetBodyA()->GetType() != b2_staticBody) adaptor.DrawSegment(j->GetBodyA()->GetPosition(), a, line);
        if (j->GetBodyB()->GetType() != b2_staticBody) adaptor.DrawSegment(j->GetBodyB()->GetPosition(), b, line);
        // A hinge holds both anchors at one point, so a visible segment here shows how far the
        // joint is pulled apart.
        adaptor.DrawSegment(a, b, anchor);
        adaptor.DrawPoint(a, 4, anchor);
    }
}

}  // namespace qf
