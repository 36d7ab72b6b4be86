/*
 * Turns circle, box, polygon and edge-path colliders into Box2D fixtures and lists their fields
 * with the ranges they accept. The first three map their geometry through a FixtureBuilder into
 * the body's space and add one fixture, or none when the shape is unusable. The edge path keeps
 * state so that a change replaces only what follows its unchanged start: fixtures_[i] joins
 * built_[i] and built_[i + 1], and builtFrom_ counts the points of points_ that built_ already
 * covers. Code that touches one of these three must keep the others in step.
 */
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace qf {

namespace {
// Box2D refuses edges shorter than its linear slop; keep a margin above it.
constexpr float kMinSegment = 2 * b2_linearSlop;

// Distance is measured from the last point kept, not the last one given, so many tiny steps still
// add up to a segment. With a slop of 0.005, x = 0, 0.006, 0.012 keeps 0 and 0.012.
std::vector<Vec2> distinctPoints(const std::vector<Vec2>& points) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (Vec2 p : points)
        if (out.empty() || distance(out.back(), p) > kMinSegment) out.push_back(p);
    return out;
}

#define QF_COLLIDER_FIELDS(T)                                                                  \
    ranged(FieldRange::Any, field("offset", &T::offset), bounds::kLength), field("isTrigger", &T::isTrigger), \
        ranged(FieldRange::NotNegative, field("density", &T::density), bounds::kDensity),                  \
        field("material", &T::material)
// Box2D 2.4.1 quietly turns a polygon whose hull is degenerate into a unit box; refuse those first.
bool hullUsable(const b2Vec2* p, int n) {
    // The same weld distance as b2PolygonShape::Set, so points that Box2D would merge are merged
    // here too before the hull is judged.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<b2Vec2> kept;
    for (int i = 0; i < n; ++i) {
        bool unique = true;
        for (const b2Vec2& k : kept)
            if (b2DistanceSquared(k, p[i]) < weld * weld) unique = false;
        if (unique) kept.push_back(p[i]);
    }
    // Looks for a point off the line through the first two. (0,0), (1,0), (2,0) gives only zero
    // cross products and is refused; adding (0,1) gives 1 and passes. With fewer than three kept
    // points the loop never runs.
    for (size_t i = 2; i < kept.size(); ++i)
        if (std::fabs(b2Cross(kept[1] - kept[0], kept[i] - kept[0])) > 1e-6f) return true;
    return false;
}
}  // namespace

const FieldList& CircleCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(CircleCollider), ranged(FieldRange::Positive, field("radius", &CircleCollider::radius), bounds::kLength)};
    return f;
}

void CircleCollider::setRadius(float r) {
    radius = r;
    // The fixture holds its own copy of the shape, so a new radius has no effect until the fixture
    // is made again.
    rebuild();
}

void CircleCollider::outline(std::vector<Vec2>& p) const { p = {{radius, 0}, {-radius, 0}, {0, radius}, {0, -radius}}; }

void CircleCollider::buildShapes(FixtureBuilder& b) {
    b2CircleShape s;
    s.m_p = b.map({0, 0});
    // The scale is the larger of the two axis scales, so the shape stays a circle under uneven
    // scaling: radius 0.5 at scale (2, -3) becomes 1.5.
    s.m_radius = radius * b.scale();
    if (s.m_radius > 0) b.add(s);
}

const FieldList& BoxCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(BoxCollider), ranged(FieldRange::Positive, field("size", &BoxCollider::size), bounds::kLength)};
    return f;
}

void BoxCollider::outline(std::vector<Vec2>& p) const {
    const float hx = size.x / 2, hy = size.y / 2;
    p = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

void BoxCollider::buildShapes(FixtureBuilder& b) {
    const float hx = size.x / 2, hy = size.y / 2;
    // Each corner is mapped on its own so that offset, rotation and uneven scale all count. A
    // mirroring scale reverses the winding, which Set puts right when it computes the hull.
    const b2Vec2 corners[4] = {b.map({-hx, -hy}), b.map({hx, -hy}), b.map({hx, hy}), b.map({-hx, hy})};
    b2PolygonShape s;
    if (hx <= 0 || hy <= 0 || !hullUsable(corners, 4)) return;
    s.Set(corners, 4);
    b.add(s);
}

const FieldList& PolygonCollider::fieldList() {
    static const FieldList f = {QF_COLLIDER_FIELDS(PolygonCollider), ranged(FieldRange::Any, field("points", &PolygonCollider::points), bounds::kLength)};
    return f;
}

void PolygonCollider::outline(std::vector<Vec2>& p) const { p = points; }

void PolygonCollider::buildShapes(FixtureBuilder& b) {
    // Box2D asserts on a vertex count outside this range, so it is checked before Set.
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
    static const FieldList f = {QF_COLLIDER_FIELDS(EdgeCollider), ranged(FieldRange::Any, field("points", &EdgeCollider::points_), bounds::kLength)};
    return f;
}

void EdgeCollider::setPoints(const std::vector<Vec2>& points) {
    // The blade's case: the same path with points added at its end.
    if (points.size() >= points_.size() && std::equal(points_.begin(), points_.end(), points.begin())) {
        points_.insert(points_.end(), points.begin() + static_cast<std::ptrdiff_t>(points_.size()), points.end());
    } else {
        // built_ is left alone: with builtFrom_ at 0, update() compares the new path against it to
        // find the segments it can keep.
        points_ = points;
        builtFrom_ = 0;
    }
    if (isLive()) update();
}

void EdgeCollider::outline(std::vector<Vec2>& p) const { p = points_; }

void EdgeCollider::buildShapes(FixtureBuilder& b) {
    built_ = distinctPoints(points_);
    builtFrom_ = points_.size();
    for (size_t i = 0; i + 1 < built_.size(); ++i) {
        // One fixture per segment, in path order, lets update() drop or add segments at the end
        // without touching the rest.
        b2EdgeShape s;
        s.SetTwoSided(b.map(built_[i]), b.map(built_[i + 1]));
        b.add(s);
    }
}

void EdgeCollider::update() {
    if (fixtures_.empty() && builtFrom_ == 0) {
        rebuild();
        return;
    }
    std::vector<Vec2> next;
    size_t keep = 0;  // segments left as they are
    if (builtFrom_ > 0) {
        // Only points were added: go on filtering from the last distinct one.
        next = std::move(built_);
        for (size_t i = builtFrom_; i < points_.size(); ++i)
            if (next.empty() || distance(next.back(), points_[i]) > kMinSegment) next.push_back(points_[i]);
        // Existing segments all stay. If the fixtures were destroyed meanwhile this is 0, and the
        // whole path is made again from next.
        keep = fixtures_.size();
    } else {
        // With A, B, C, D built and A, B, X given, two points match, so keep is 1: A-B stays, B-C
        // and C-D go, and B-X is added.
        next = distinctPoints(points_);
        size_t same = 0;
        while (same < next.size() && same < built_.size() && next[same] == built_[same]) ++same;
        // Segment i joins points i and i+1: those below same-1 are unchanged.
        keep = same > 0 ? std::min(same - 1, fixtures_.size()) : 0;
    }
    builtFrom_ = points_.size();
    if (next.size() < 2) {
        destroyFixtures();
        // A single point is remembered too, so a path growing from it goes on from there.
        built_ = std::move(next);
        return;
    }
    b2Body* body = nullptr;
    Transform2D toBody;
    if (!resolveBody(body, toBody)) {
        // Without a body nothing can be built; forgetting the old points makes the next update()
        // keep no segment.
        built_.clear();
        builtFrom_ = 0;
        return;
    }
    body_ = body;
    while (fixtures_.size() > keep) {
        body->DestroyFixture(fixtures_.back());
        fixtures_.pop_back();
    }
    // The builder appends to fixtures_, so the new segments take the indices from keep upwards and
    // the order holds.
    FixtureBuilder builder(*this, body, toBody, fixtures_);
    for (size_t i = keep; i + 1 < next.size(); ++i) {
        b2EdgeShape s;
        s.SetTwoSided(builder.map(next[i]), builder.map(next[i + 1]));
        builder.add(s);
    }
    built_ = std::move(next);
}

void EdgeCollider::onLiveChanged(bool live) {
    const bool held = !fixtures_.empty() && body_;
    // Only switching off the collider itself suspends it; an inactive or destroyed object takes
    // the base class's path below.
    if (!live && held && !enabled() && object().activeInHierarchy() && !object().destroyed()) {
        suspend();
    } else if (live && held) {
        resume();
    } else {
        if (!live) builtFrom_ = 0;
        Collider::onLiveChanged(live);
    }
}

void EdgeCollider::suspend() {
    // The contact filter refuses this collider from now on; refiltering the fixtures it touches
    // ends those contacts at the next step.
    std::vector<b2Fixture*> others;
    for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next) {
        b2Fixture* a = ce->contact->GetFixtureA();
        b2Fixture* b = ce->contact->GetFixtureB();
        const auto mine = [this](b2Fixture* f) { return f->GetUserData().pointer == reinterpret_cast<uintptr_t>(this); };
        if (mine(a) && !mine(b)) others.push_back(b);
        if (mine(b) && !mine(a)) others.push_back(a);
    }
    // A fixture lying across several segments has a contact with each, so it is listed repeatedly;
    // refilter it once.
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    for (b2Fixture* f : others) f->Refilter();
}

void EdgeCollider::resume() {
    // Pairs refused while off are only looked for again when something near moves; make sure.
    // A disabled body has no proxies: enabling it makes them and looks for its pairs anyway.
    if (!body_->IsEnabled()) return update();
    // Needed for the kept segments only: those that update() adds get new proxies, whose pairs
    // Box2D looks for by itself.
    if (b2AABB bounds; fixtureBounds(bounds)) engine().physics().findPairsAgain(bounds);
    update();  // points given while off
}

}  // namespace qf
