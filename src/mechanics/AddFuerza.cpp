/*
 * Pushes the player once per entry into the zone; staying inside adds nothing.
 */
#include "mechanics/AddFuerza.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace qf {

const FieldList& AddFuerza::fieldList() {
    static const FieldList f = {ranged(FieldRange::Any, field("fuerza", &AddFuerza::fuerza), bounds::kImpulse)};
    return f;
}

void AddFuerza::onZoneEnter(Collider& other) {
    SceneObject& target = other.object();
    if (target.tag() != "Player") return;
    // An impulse changes speed by `fuerza` divided by mass: 70 gives a body of mass 2 another 35.
    if (auto* body = target.get<RigidBody>()) body->addImpulse(object().right() * fuerza);
}

}  // namespace qf
