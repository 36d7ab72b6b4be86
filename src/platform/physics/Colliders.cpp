#include "platform/physics/Colliders.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/FixtureBuilder.h"

namespace qf {

namespace {
// Box2D refuses edges shorter than its linear slop; keep a margin above it.
constexpr float kMinSegment = 2 * b2_linearSlop;

std::vector<Vec2> distinctPoints(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        if (out.empty() || distance(out.back(), p) > kMinSegment) out.push_back(p);
    return out;
}

#define QF_COLLIDER_FIELDS(T)                                                              \
    field("offset", &T::offset), field("isTrigger", &T::isTrigger), field("density", &T::density), \
        field("material", &T::material)
// Box2D 2.4.1 quietly turns a polygon whose hull is degenerate into a unit box; refuse those first.
bool hullUsable(const b2Vec2* p, int n) {
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> kept;
    for (int i = 0; i < n; ++i) {
        bool unique = true;
        for (const b2Vec2& k : kept)
            if (b2DistanceSquared(k, p[i]) < weld * weld) unique = false;
        if (unique) kept.push_back(p[i]);
    }
    for (size_t i = 2; i < kept.size(); ++i)
        if (std::fabs(b2Cross(kept[1] - kept[0], kept[i] - kept[0])) > 1e-6f) return true;
    return false;
}
}  // namespace

const FieldList& CircleCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(CircleCollider), field("radius", &CircleCollider::radius)};
    return f;
}

void CircleCollider::setRadius(float r) {
    radius = r;
    rebuild();
}

void CircleCollider::buildShapes(FixtureBuilder& b) {
    b2CircleShape s;
    s.m_p = b.map({0, 0});
    s.m_radius = radius * b.scale();
    if (s.m_radius > 0) b.add(s);
}

const FieldList& BoxCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(BoxCollider), field("size", &BoxCollider::size)};
    return f;
}

void BoxCollider::buildShapes(FixtureBuilder& b) {
    const float hx = size.x / 2, hy = size.y / 2;
    const b2Vec2 corners[4] = {b.map({-hx, -hy}), b.map({hx, -hy}), b.map({hx, hy}), b.map({-hx, hy})};
    b2PolygonShape s;
    if (hx <= 0 || hy <= 0 || !hullUsable(corners, 4)) return;
    s.Set(corners, 4);
    b.add(s);
}

const FieldList& PolygonCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(PolygonCollider), field("points", &PolygonCollider::points)};
    return f;
}

void PolygonCollider::buildShapes(FixtureBuilder& b) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return;
    std::vector<b2Vec2> mapped;
    for (Vec2 p : points) mapped.push_back(b.map(p));
    b2PolygonShape s;
    const int n = static_cast<int>(mapped.size());
    if (!hullUsable(mapped.data(), n)) return;
    s.Set(mapped.data(), n);
    b.add(s);
}

const FieldList& EdgeCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(EdgeCollider), field("points", &EdgeCollider::points_)};
    return f;
}

void EdgeCollider::setPoints(const std::vector<Vec2>& points) {
    points_ = points;
    if (isLive()) update();
}

void EdgeCollider::buildShapes(FixtureBuilder& b) {
    built_ = distinctPoints(points_);
    for (size_t i = 0; i + 1 < built_.size(); ++i) {
        b2EdgeShape s;
        s.SetTwoSided(b.map(built_[i]), b.map(built_[i + 1]));
        b.add(s);
    }
}

void EdgeCollider::update() {
    if (fixtures_.empty()) {
        rebuild();
        return;
    }
    std::vector<Vec2> next = distinctPoints(points_);
    size_t same = 0;
    while (same < next.size() && same < built_.size() && next[same] == built_[same]) ++same;
    // Segment i joins points i and i+1: those below same-1 are unchanged.
    const size_t keep = same > 0 ? std::min(same - 1, fixtures_.size()) : 0;
    if (next.size() < 2) {
        destroyFixtures();
        built_.clear();
        return;
    }
    b2Body* body = nullptr;
    Transform2D toBody;
    if (!resolveBody(body, toBody)) return;
    while (fixtures_.size() > keep) {
        body->DestroyFixture(fixtures_.back());
        fixtures_.pop_back();
    }
    FixtureBuilder builder(*this, body, toBody, fixtures_);
    for (size_t i = keep; i + 1 < next.size(); ++i) {
        b2EdgeShape s;
        s.SetTwoSided(builder.map(next[i]), builder.map(next[i + 1]));
        builder.add(s);
    }
    built_ = std::move(next);
}

}  // namespace qf
