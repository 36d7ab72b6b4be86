// A hinge between this object's body and another body (or the world, when none is named). Ropes
// are chains of these; cutting a rope removes them.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

class b2Joint;

namespace qf {

class HingeJoint : public Component {
public:
    static constexpr const char* kTypeName = "HingeJoint";
    static const FieldList& fieldList();

    ObjectRef connectedBody;          // an object with a RigidBody; empty: the world
    Vec2 anchor;                      // in this object's space
    Vec2 connectedAnchor;             // in the connected object's space (or the world's)
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;  // degrees
    bool useMotor = false;
    float motorSpeed = 0;       // degrees per second
    float maxMotorTorque = 0;

    bool connected() const { return joint_ != nullptr; }
    std::string fieldProblem() const override;
    // Current angle of this body relative to the connected one, in degrees.
    float angle() const;

protected:
    void onDetach() override;
    void onLiveChanged(bool live) override;
    int attachOrder() const override { return 2; }

private:
    friend class PhysicsWorld;
    void create();
    void destroyJoint();
    b2Joint* joint_ = nullptr;
};

}  // namespace qf
