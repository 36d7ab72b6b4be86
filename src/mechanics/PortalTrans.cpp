#include "mechanics/PortalTrans.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "progress/DatosEstaticos.h"
#include "settings/SoundSwitch.h"

namespace qf {

using qf::field;

const qf::FieldList& PortalTrans::fieldList() {
    static const qf::FieldList f = {field("portar2", &PortalTrans::portar2), field("Efecto", &PortalTrans::Efecto),
                                    field("circulo", &PortalTrans::circulo), field("audioB", &PortalTrans::audioB)};
    return f;
}

void PortalTrans::onCreate() {
    audioB = object().get<qf::AudioSource>();
    // A lock set just before the previous scene was left has lost its release with that scene;
    // without this the same pair could stay dead for the whole attempt.
    DatosEstaticos::circuloDesaparecio = 0;
}

void PortalTrans::onZoneEnter(qf::Collider& other) {
    qf::SceneObject& candidate = other.object();
    auto* body = candidate.get<qf::RigidBody>();
    if (!body || body->isKinematic()) return;
    if (candidate.name() != "Player") return;
    if (circulo == DatosEstaticos::circuloDesaparecio) return;
    qf::SceneObject* exit = portar2.get();
    if (!exit) return;
    SoundSwitch::play(audioB.get());
    for (const qf::Vec2 at : {object().position(), exit->position()})
        if (qf::SceneObject* effect = Efecto.empty() ? nullptr : engine().instantiate(Efecto, at))
            effect->setRotation(0);
    body->setPosition(exit->position());
    const qf::SceneObject* parent = candidate.parent();
    candidate.setZ(exit->worldZ() - (parent ? parent->worldZ() : 0));
    DatosEstaticos::circuloDesaparecio = circulo;
    invoke("ReseCirculo", 1.5f, [this] { ReseCirculo(); });
}

void PortalTrans::ReseCirculo() { DatosEstaticos::circuloDesaparecio = 0; }

}  // namespace qf
