#include "platform/physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include <box2d/box2d.h>

#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/InertiaGuard.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"

namespace qf {

namespace {
// Scenes are also built on a worker thread (SceneAhead.h).
std::atomic<uint64_t> nextSerial = 0;
}

Collider::Collider() : serial_(++nextSerial) {}

// The search starts at the collider's own object and passes over bodies that are not live or have
// no Box2D body yet.
RigidBody* Collider::attachedBody() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->get<RigidBody>(); rb && rb->box2dBody() && rb->isLive()) return rb;
    return nullptr;
}

PhysicsMaterial Collider::effectiveMaterial() const {
    if (material.set) return material;
    if (RigidBody* rb = attachedBody(); rb && rb->material.set) return rb->material;
    return PhysicsMaterial{};
}

std::string Collider::fieldProblem() const {
    const SceneObject* bodyObject = &object();
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (o->get<RigidBody>()) {
            bodyObject = o;
            break;
        }
    // The body's space as resolveBody makes it: the body object's placement without its scale.
    const Transform2D w = object().world();
    const Transform2D bw = bodyObject->world();
    const Transform2D toBody{rotate(w.position - bw.position, -bw.rotation), w.rotation - bw.rotation, w.scale};
    std::vector<Vec2> points;
    outline(points);
    float reach = 0;
    for (Vec2 p : points) {
        const Vec2 m = toBody.apply(p + offset);
        reach = std::max({reach, std::fabs(m.x), std::fabs(m.y)});
    }
    if (reach <= bounds::kLength) return {};
    char text[160];
    std::snprintf(text, sizeof text, "offset: the shape reaches %.6g units from the origin of its body%s, over %g",
                  reach, bodyObject == &object() ? "" : (" on " + bodyObject->path()).c_str(), bounds::kLength);
    return text;
}

// Marks the material as set whatever m says, so it wins over the body's from now on.
void Collider::setMaterial(const PhysicsMaterial& m) {
    material = m;
    material.set = true;
    applyMaterial();
}

void Collider::applyMaterial() {
    const PhysicsMaterial eff = effectiveMaterial();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(eff.friction);
        f->SetRestitution(eff.bounce);
    }
}

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    rebuild();
}

// When not live there is nothing to do: createFixtures reads the current fields on going live.
void Collider::rebuild() {
    if (!isLive()) return;
    destroyFixtures();
    createFixtures();
}

bool Collider::resolveBody(b2Body*& body, Transform2D& toBody) {
    const Transform2D w = object().world();
    if (RigidBody* rb = attachedBody()) {
        body = rb->box2dBody();
        if (&rb->object() == &object()) {
            toBody = Transform2D{{}, 0, w.scale};
        } else {
            // Body space is the body object's placement without its scale.
            const Transform2D bw = rb->object().world();
            // A collider turned to 90 on a body turned to 30 gets 60 here; its own scale stays, as
            // a Box2D body has none.
            toBody = Transform2D{rotate(w.position - bw.position, -bw.rotation), w.rotation - bw.rotation, w.scale};
        }
        return true;
    }
    if (!implicitBody_) {
        // Acquired once and kept until destroyFixtures, so each acquire is matched by one release.
        body_ = engine().physics().acquireStaticBody(object());
        implicitBody_ = true;
    }
    body = body_;
    toBody = Transform2D{{}, 0, w.scale};
    return body != nullptr;
}

void Collider::createFixtures() {
    b2Body* body = nullptr;
    Transform2D toBody;
    if (!resolveBody(body, toBody)) return;
    body_ = body;
    FixtureBuilder builder(*this, body, toBody, fixtures_);
    buildShapes(builder);
    // After the shapes are in, so that the mass can take them into account.
    if (RigidBody* rb = attachedBody()) rb->applyMass();
}

void Collider::destroyFixtures() {
    // Newest first: Box2D keeps a body's fixtures newest first and looks each one up from the
    // head, so this order takes a path of thousands of segments down in linear time.
    if (body_)
        for (auto f = fixtures_.rbegin(); f != fixtures_.rend(); ++f) {
            guardInertia(*body_, {.leaving = *f});
            body_->DestroyFixture(*f);
        }
    fixtures_.clear();
    RigidBody* rb = implicitBody_ ? nullptr : attachedBody();
    if (implicitBody_) {
        engine().physics().releaseStaticBody(object());
        implicitBody_ = false;
    }
    body_ = nullptr;
    if (rb) rb->applyMass();
}

void Collider::onLiveChanged(bool live) {
    if (!live) return destroyFixtures();
    createFixtures();
    // Box2D never updates a pair whose bodies all sleep, so a body resting where a shape appears
    // (a field switching on over it) would never be told it touches.
    if (b2AABB bounds; body_ && body_->IsEnabled() && fixtureBounds(bounds)) engine().physics().wakeBodiesOverlapping(bounds);
}

bool Collider::fixtureBounds(b2AABB& bounds) const {
    if (fixtures_.empty()) return false;
    bounds = fixtures_.front()->GetAABB(0);
    for (b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) bounds.Combine(f->GetAABB(i));
    const float margin = 2 * b2_aabbExtension;
    bounds.lowerBound -= b2Vec2(margin, margin);
    bounds.upperBound += b2Vec2(margin, margin);
    return true;
}

void Collider::onDetach() { destroyFixtures(); }

}  // namespace qf
