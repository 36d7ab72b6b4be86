// A body in the physics world: dynamic (moved by forces and contacts), kinematic (moved only by
// placement and velocity) or static. Colliders on its object and on descendants without a body
// of their own belong to it.
#pragma once

#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class b2Body;

namespace qf {

enum class BodyType : int { Dynamic, Kinematic, Static };

class RigidBody : public Component {
public:
    static constexpr const char* kTypeName = "RigidBody";
    static const FieldList& fieldList();

    BodyType bodyType = BodyType::Dynamic;
    float mass = 0;  // > 0: this mass; 0 (left out of the scene): from the colliders' density
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool bullet = false;  // continuous collision against other moving bodies
    PhysicsMaterial material;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void setKinematic(bool kinematic);
    void setBodyType(BodyType type);
    void setMass(float value);
    // The mass the body has now (from `mass` or from its colliders).
    float currentMass() const;
    void setMaterial(const PhysicsMaterial& m);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    // Changes the velocity at once by impulse / mass.
    void addImpulse(Vec2 impulse);
    // Direct placement: the body (and its object) is put there, with no force.
    void setPosition(Vec2 worldPosition);
    void setRotation(float worldDegrees);

    b2Body* box2dBody() const { return body_; }
    // Re-applies `mass` after the colliders changed.
    void applyMass();

protected:
    void onAttach() override;
    void onDetach() override;
    void onLiveChanged(bool live) override;
    int attachOrder() const override { return 0; }

private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
};

}  // namespace qf
