/*
 * Adds the six concrete component types to a TypeRegistry, each under the kTypeName its class
 * declares, so the name string and the class are paired in one place.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/Colliders.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"

namespace qf {

void registerPhysicsComponents(TypeRegistry& types) {
    types.add<RigidBody>(RigidBody::kTypeName);
    types.add<CircleCollider>(CircleCollider::kTypeName);
    types.add<BoxCollider>(BoxCollider::kTypeName);
    types.add<PolygonCollider>(PolygonCollider::kTypeName);
    types.add<EdgeCollider>(EdgeCollider::kTypeName);
    types.add<HingeJoint>(HingeJoint::kTypeName);
}

}  // namespace qf
