/*
 * Keeps a Box2D revolute joint between this object's body and another, or the world's ground body,
 * while the component is live. Going live calls create(); going off or being detached calls
 * destroyJoint(). joint_ is the only state, and Box2D can also end the joint itself when it
 * destroys either body, in which case the world's destruction listener clears joint_.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/physics/Box2dAccess.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& HingeJoint::fieldList() {
    static const FieldList f = {
        field("connectedBody", &HingeJoint::connectedBody),
        ranged(FieldRange::Any, field("anchor", &HingeJoint::anchor), bounds::kLength),
        ranged(FieldRange::Any, field("connectedAnchor", &HingeJoint::connectedAnchor), bounds::kLength),
        field("autoConfigureConnectedAnchor", &HingeJoint::autoConfigureConnectedAnchor),
        field("enableCollision", &HingeJoint::enableCollision),
        field("useLimits", &HingeJoint::useLimits),
        field("lowerAngle", &HingeJoint::lowerAngle),
        field("upperAngle", &HingeJoint::upperAngle),
        field("useMotor", &HingeJoint::useMotor),
        field("motorSpeed", &HingeJoint::motorSpeed),
        field("maxMotorTorque", &HingeJoint::maxMotorTorque),
    };
    return f;
}

std::string HingeJoint::fieldProblem() const {
    if (connectedBody.get() == &object()) return "connectedBody: the joint's own object; a hinge joins two bodies";
    return {};
}

void HingeJoint::create() {
    if (joint_) return;
    RigidBody* a = object().get<RigidBody>();
    // Returning early leaves joint_ null, so a later create() can try again once both bodies are
    // live.
    if (!a || !a->box2dBody() || !a->isLive()) return;
    PhysicsWorld& world = engine().physics();
    b2Body* bodyA = a->box2dBody();
    b2Body* bodyB = world.ground();
    SceneObject* other = connectedBody.get();
    if (other) {
        RigidBody* b = other->get<RigidBody>();
        if (!b || !b->box2dBody() || !b->isLive()) return;
        bodyB = b->box2dBody();
        if (bodyB == bodyA) return;  // set so at run time; Box2D has no joint of a body to itself
    }
    // The anchors below come from the object's placement but are converted with the body's
    // transform; if the object has moved since the last step, the two would disagree.
    world.syncBody(bodyA);
    const Vec2 worldAnchor = object().world().apply(anchor);
    const Vec2 worldConnected = autoConfigureConnectedAnchor ? worldAnchor
                                : other ? other->world().apply(connectedAnchor) : connectedAnchor;
    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = bodyA->GetLocalPoint({worldAnchor.x, worldAnchor.y});
    // The ground body sits at the origin unrotated, so for it local and world points are the same.
    def.localAnchorB = bodyB->GetLocalPoint({worldConnected.x, worldConnected.y});
    // Makes the pose at creation angle zero, from which the limits count: bodies at 30 and 50
    // degrees give a reference of 20.
    def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    def.lowerAngle = lowerAngle * kDegToRad;
    def.upperAngle = upperAngle * kDegToRad;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * kDegToRad;
    def.maxMotorTorque = maxMotorTorque;
    // Lets the destruction listener find this component from the joint.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    joint_ = box2dWorld(world).CreateJoint(&def);
}

void HingeJoint::destroyJoint() {
    if (!joint_) return;
    box2dWorld(engine().physics()).DestroyJoint(joint_);
    // Box2D does not notify the listener of an explicit DestroyJoint, so the pointer is cleared
    // here.
    joint_ = nullptr;
}

float HingeJoint::angle() const {
    // Box2D measures body B against A; the sign is turned to give A against B. Without a joint the
    // angle is 0.
    return joint_ ? -static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() / kDegToRad : 0;
}

void HingeJoint::onLiveChanged(bool live) {
    if (live)
        create();
    else
        destroyJoint();
}

void HingeJoint::onDetach() { destroyJoint(); }

}  // namespace qf
