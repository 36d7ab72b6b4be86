#include "mechanics/CortaCuerda.h"

#include "mechanics/FreedLink.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& CortaCuerda::fieldList() {
    static const FieldList f = {field("audioB", &CortaCuerda::audioB)};
    return f;
}

void CortaCuerda::onCreate() {
    PartidaActual::cortoSoga = false;
    audioB = object().get<AudioSource>();
}

void CortaCuerda::onZoneEnter(Collider& other) {
    SceneObject& link = other.object();
    if (link.tag() != "Cuerda") return;
    SoundSwitch::playIfIdle(audioB.get());
    RecorrerCadena(link.parent(), &link);
}

void CortaCuerda::onZoneStay(Collider& other) {
    SceneObject& link = other.object();
    if (link.tag() == "Cuerda") RecorrerCadena(link.parent(), &link);
}

void CortaCuerda::RecorrerCadena(SceneObject* padre, SceneObject* hijo) {
    // A link without a rope above it cannot be walked: no cut.
    if (!padre) return;
    bool found = false;
    for (size_t i = 0; i < padre->childCount(); ++i) {
        SceneObject* child = padre->child(i);
        // The links below the cut one hang from nothing now: they fall away.
        if (found && child->tag() == "Cuerda" && !child->get<FreedLink>()) child->add<FreedLink>();
        if (child == hijo) found = true;
        if (!found) continue;
        if (auto* joint = child->get<HingeJoint>()) child->remove(*joint);
    }
    PartidaActual::cortoSoga = true;
}

}  // namespace qf
