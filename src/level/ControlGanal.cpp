#include "level/ControlGanal.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {

const qf::FieldList& ControlGanal::fieldList() {
    static const qf::FieldList f = {qf::field("speedH", &ControlGanal::speedH),
                                    qf::field("speedY", &ControlGanal::speedY),
                                    qf::field("direction", &ControlGanal::direction),
                                    qf::field("player", &ControlGanal::player),
                                    qf::field("audioFlotando", &ControlGanal::audioFlotando),
                                    qf::field("audioDespegando", &ControlGanal::audioDespegando)};
    return f;
}

void ControlGanal::onCreate() {
    if (auto* a = object().get<qf::Animator>()) _animator = a->handleAs<qf::Animator>();
    ladoDerecho = object().position().x >= 0;
}

void ControlGanal::onFrame() { Mover(); }

void ControlGanal::onZoneStay(qf::Collider& other) {
    if (other.object().name() == "Player") invoke("Win", 1.1f, [this] { Win(); });
}

void ControlGanal::Win() {
    if (qf::SceneObject* pause = find("Pause")) pause->setActive(false);
    invoke("MoverJugador", 1.0f, [this] { MoverJugador(); });
    if (auto* a = _animator.get()) a->setBool("Win", true);
    SoundSwitch::enableIfOn(audioFlotando.get());
}

void ControlGanal::MoverJugador() { movel = true; }

void ControlGanal::Mover() {
    if (!movel) return;
    qf::SceneObject& ship = object();
    const float x = ship.position().x;
    const float len = direction.length();
    const qf::Vec2 u = len > 0 ? direction * (1.0f / len) : qf::Vec2{};
    const float dt = engine().time().frameTime();
    // Offsets along the ship's own axes.
    auto move = [&](qf::Vec2 local) { ship.translate(qf::rotate(local, ship.rotation())); };

    if (ladoDerecho) {
        if (direction.x - x < 1) return move({-u.x * speedH * dt, 0});
    } else {
        if (direction.x - x > 1) return move({u.x * speedH * dt, 0});
    }
    if (PartidaActual::perdio || !player) return;
    if (auto* hover = audioFlotando.get()) hover->object().remove(*hover);
    SoundSwitch::enableIfOn(audioDespegando.get());
    if (qf::SceneObject* fire = ship.findChild("ParticleFuego")) fire->setActive(true);
    // The body rides up aboard: held by the ship, carried as far as it climbs.
    if (auto* body = player->get<qf::RigidBody>()) {
        body->setKinematic(true);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    const qf::Vec2 from = ship.position();
    move({0, u.y * speedY * dt});
    player->translate(ship.position() - from);
}

}  // namespace qf
