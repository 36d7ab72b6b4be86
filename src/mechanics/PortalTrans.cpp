/*
 * Teleports the player body to the exit object and locks the portal pair for a while. The lock is
 * one static number shared by the portals: onZoneEnter tests it and sets it to circulo, and
 * ReseCirculo puts it back to 0 through a delayed call.
 */
#include "mechanics/PortalTrans.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "progress/DatosEstaticos.h"
#include "settings/SoundSwitch.h"

namespace qf {


const FieldList& PortalTrans::fieldList() {
    static const FieldList f = {field("portar2", &PortalTrans::portar2), field("Efecto", &PortalTrans::Efecto),
                                    field("circulo", &PortalTrans::circulo), field("audioB", &PortalTrans::audioB)};
    return f;
}

void PortalTrans::onCreate() {
    audioB = object().get<AudioSource>();
    // A lock set just before the previous scene was left has lost its release with that scene;
    // without this the same pair could stay dead for the whole attempt.
    DatosEstaticos::circuloDesaparecio = 0;
}

void PortalTrans::onZoneEnter(Collider& other) {
    SceneObject& candidate = other.object();
    auto* body = candidate.get<RigidBody>();
    if (!body || body->isKinematic()) return;
    if (candidate.name() != "Player") return;
    // 0 is the unlocked value, so a pair needs a circulo other than 0 to work.
    if (circulo == DatosEstaticos::circuloDesaparecio) return;
    SceneObject* exit = portar2.get();
    // Leaving before the lock is set means a portal without an exit neither sounds nor locks its
    // pair.
    if (!exit) return;
    SoundSwitch::play(audioB.get());
    for (const Vec2 at : {object().position(), exit->position()})
        if (SceneObject* effect = Efecto.empty() ? nullptr : engine().instantiate(Efecto, at))
            effect->setRotation(0);
    body->setPosition(exit->position());
    const SceneObject* parent = candidate.parent();
    // setZ takes a depth relative to the parent: an exit at 5 under a parent at 2 gives 3.
    candidate.setZ(exit->worldZ() - (parent ? parent->worldZ() : 0));
    DatosEstaticos::circuloDesaparecio = circulo;
    invoke("ReseCirculo", 1.5f, [this] { ReseCirculo(); });
}

void PortalTrans::ReseCirculo() { DatosEstaticos::circuloDesaparecio = 0; }

}  // namespace qf
