#include "mechanics/CortaCuerda.h"

#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {

const qf::FieldList& CortaCuerda::fieldList() {
    static const qf::FieldList f = {qf::field("audioB", &CortaCuerda::audioB)};
    return f;
}

void CortaCuerda::onCreate() {
    PartidaActual::cortoSoga = false;
    audioB = object().get<qf::AudioSource>();
}

void CortaCuerda::onZoneEnter(qf::Collider& other) {
    qf::SceneObject& link = other.object();
    if (link.tag() != "Cuerda") return;
    SoundSwitch::playIfIdle(audioB.get());
    RecorrerCadena(link.parent(), &link);
}

void CortaCuerda::onZoneStay(qf::Collider& other) {
    qf::SceneObject& link = other.object();
    if (link.tag() == "Cuerda") RecorrerCadena(link.parent(), &link);
}

void CortaCuerda::RecorrerCadena(qf::SceneObject* padre, qf::SceneObject* hijo) {
    // A link without a rope above it cannot be walked: no cut.
    if (!padre) return;
    bool found = false;
    for (size_t i = 0; i < padre->childCount(); ++i) {
        qf::SceneObject* child = padre->child(i);
        if (child == hijo) found = true;
        if (!found) continue;
        if (auto* joint = child->get<qf::HingeJoint>()) child->remove(*joint);
    }
    PartidaActual::cortoSoga = true;
}

}  // namespace qf
