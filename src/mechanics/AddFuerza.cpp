#include "mechanics/AddFuerza.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace qf {

const qf::FieldList& AddFuerza::fieldList() {
    static const qf::FieldList f = {qf::field("fuerza", &AddFuerza::fuerza)};
    return f;
}

void AddFuerza::onZoneEnter(qf::Collider& other) {
    qf::SceneObject& target = other.object();
    if (target.tag() != "Player") return;
    if (auto* body = target.get<qf::RigidBody>()) body->addImpulse(object().right() * fuerza);
}

}  // namespace qf
