#include "platform/physics/FixtureBuilder.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/InertiaGuard.h"

namespace qf {

FixtureBuilder::FixtureBuilder(Collider& collider, b2Body* body, const Transform2D& toBody,
                               std::vector<b2Fixture*>& out)
    : collider_(collider), body_(body), toBody_(toBody), out_(out) {}

b2Vec2 FixtureBuilder::map(Vec2 p) const {
    const Vec2 m = toBody_.apply(p + collider_.offset);
    return {m.x, m.y};
}

float FixtureBuilder::scale() const { return std::max(std::fabs(toBody_.scale.x), std::fabs(toBody_.scale.y)); }

b2Fixture* FixtureBuilder::add(const b2Shape& shape) {
    const PhysicsMaterial m = collider_.effectiveMaterial();
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = m.friction;
    def.restitution = m.bounce;
    def.density = collider_.density;
    def.isSensor = collider_.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
    if (def.density > 0) guardInertia(*body_, {.joining = &shape, .joiningDensity = def.density});
    b2Fixture* f = body_->CreateFixture(&def);
    // A body that has fallen asleep is left out of contact updates: one that gains a shape (a
    // swipe laid over resting ropes) must look again, or the new shape never touches anything.
    if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
    out_.push_back(f);
    return f;
}

}  // namespace qf
