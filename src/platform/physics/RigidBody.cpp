/*
 * Keeps a Box2D body in line with the component's settings. The world creates the body on attach
 * and destroys it on detach, and body_ may be null in between, so the setters store their value or
 * place the object first and touch Box2D only when there is a body. Box2D works out mass from
 * fixture densities by itself, so going live and changing the type both end in applyMass, which
 * puts the wanted mass back.
 */
#include "platform/physics/RigidBody.h"

#include <box2d/box2d.h>

#include "platform/physics/Collider.h"
#include "platform/physics/InertiaGuard.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& RigidBody::fieldList() {
    static const FieldList f = {
        enumField("bodyType", &RigidBody::bodyType, {"dynamic", "kinematic", "static"}),
        ranged(FieldRange::Positive, field("mass", &RigidBody::mass), bounds::kMass),
        field("gravityScale", &RigidBody::gravityScale),
        ranged(FieldRange::NotNegative, field("linearDamping", &RigidBody::linearDamping)),
        ranged(FieldRange::NotNegative, field("angularDamping", &RigidBody::angularDamping)),
        field("fixedRotation", &RigidBody::fixedRotation),
        field("bullet", &RigidBody::bullet),
        field("material", &RigidBody::material),
    };
    return f;
}

void RigidBody::onAttach() { body_ = engine().physics().createBody(*this); }

void RigidBody::onDetach() {
    PhysicsWorld& world = engine().physics();
    world.destroyBody(*this);
    // Colliders that were on this body move to the next body up, or to a static one.
    if (!object().destroyed()) world.rebuildColliders(object());
}

// The body is placed before it is enabled, so that it does not enter the simulation where it stood
// when it was last live.
void RigidBody::onLiveChanged(bool live) {
    if (!body_) return;
    if (live) engine().physics().syncBody(body_);
    body_->SetEnabled(live);
    if (live) {
        // Colliders already live below an implicit body come over to this one.
        engine().physics().rebuildColliders(object());
        // Has to follow the rebuild: fixtures that come or go make Box2D recompute the mass from
        // densities.
        applyMass();
    }
}

void RigidBody::setBodyType(BodyType type) {
    bodyType = type;
    // SetType recomputes the mass data at once, so the guard runs first and is told to treat the
    // body as dynamic already.
    if (body_ && type == BodyType::Dynamic) guardInertia(*body_, {.asDynamic = true});
    if (body_)
        body_->SetType(type == BodyType::Dynamic ? b2_dynamicBody
                       : type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody);
    applyMass();
}

void RigidBody::setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

void RigidBody::setMass(float value) {
    mass = value;
    applyMass();
}

void RigidBody::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    guardInertia(*body_);
    // No mass of its own: Box2D adds it up from the fixtures' densities.
    if (mass <= 0) {
        body_->ResetMassData();
        return;
    }
    b2MassData md;
    body_->GetMassData(&md);
    // Keep the shape's distribution: inertia scales with the mass.
    const float inertiaAboutCenter = md.I - md.mass * b2Dot(md.center, md.center);
    const float ratio = md.mass > 0 ? mass / md.mass : 0;
    float I = md.mass > 0 ? inertiaAboutCenter * ratio : mass * 0.125f;
    md.mass = mass;
    md.I = I + mass * b2Dot(md.center, md.center);
    if (!body_->IsFixedRotation() && inertiaLost(I, md.I, 1)) body_->SetFixedRotation(true);
    // Comes after SetFixedRotation, which resets the mass data and would undo this.
    body_->SetMassData(&md);
}

float RigidBody::currentMass() const { return body_ ? body_->GetMass() : mass; }

// Fixtures hold their own friction and restitution, so existing ones are updated one by one, each
// with what its collider makes of the new material.
void RigidBody::setMaterial(const PhysicsMaterial& m) {
    material = m;
    material.set = true;
    if (!body_) return;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer)) {
            const PhysicsMaterial eff = c->effectiveMaterial();
            f->SetFriction(eff.friction);
            f->SetRestitution(eff.bounce);
        }
}

Vec2 RigidBody::velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 v) {
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : 0; }

void RigidBody::setAngularVelocity(float d) {
    if (body_) body_->SetAngularVelocity(d * kDegToRad);
}

// The last argument wakes a sleeping body, which would otherwise ignore the impulse.
void RigidBody::addImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

// The object moves first, because syncBody takes the placement from it.
void RigidBody::setPosition(Vec2 p) {
    object().setPosition(p);
    if (body_) engine().physics().syncBody(body_);
}

void RigidBody::setRotation(float degrees) {
    object().setRotation(degrees);
    if (body_) engine().physics().syncBody(body_);
}

}  // namespace qf
