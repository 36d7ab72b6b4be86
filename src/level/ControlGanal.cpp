/*
 * Zone contact with the player body schedules `Win`, which in turn schedules `MoverJugador`. That
 * sets `movel`, the gate `Mover` checks every frame: it first slides the ship sideways, then lifts
 * it together with the player.
 */
#include "level/ControlGanal.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& ControlGanal::fieldList() {
    static const FieldList f = {field("speedH", &ControlGanal::speedH),
                                    field("speedY", &ControlGanal::speedY),
                                    field("direction", &ControlGanal::direction),
                                    field("player", &ControlGanal::player),
                                    field("audioFlotando", &ControlGanal::audioFlotando),
                                    field("audioDespegando", &ControlGanal::audioDespegando)};
    return f;
}

void ControlGanal::onCreate() {
    if (auto* a = object().get<Animator>()) _animator = a->handleAs<Animator>();
    // The starting side is fixed here because x changes during the slide, and `Mover` picks its
    // direction and stop test from it.
    ladoDerecho = object().position().x >= 0;
}

void ControlGanal::onFrame() { Mover(); }

void ControlGanal::onZoneStay(Collider& other) {
    if (other.object().name() == "Player") invoke("Win", 1.1f, [this] { Win(); });
}

void ControlGanal::Win() {
    if (SceneObject* pause = find("Pause")) pause->setActive(false);
    invoke("MoverJugador", 1.0f, [this] { MoverJugador(); });
    if (auto* a = _animator.get()) a->setBool("Win", true);
    SoundSwitch::enableIfOn(audioFlotando.get());
}

void ControlGanal::MoverJugador() { movel = true; }

void ControlGanal::Mover() {
    if (!movel) return;
    SceneObject& ship = object();
    const float x = ship.position().x;
    const float len = direction.length();
    // A zero `direction` gives a zero vector instead of a division by zero.
    const Vec2 u = len > 0 ? direction * (1.0f / len) : Vec2{};
    const float dt = engine().time().frameTime();
    // Offsets along the ship's own axes.
    auto move = [&](Vec2 local) { ship.translate(qf::rotate(local, ship.rotation())); };

    // Both sides stop about one unit left of `direction.x`. With `direction.x` at 2, a ship from x
    // = 5 slides left until x <= 1, and one from x = -5 slides right until x >= 1. Each slide step
    // returns early, so the climb waits.
    if (ladoDerecho) {
        if (direction.x - x < 1) return move({-u.x * speedH * dt, 0});
    } else {
        if (direction.x - x > 1) return move({u.x * speedH * dt, 0});
    }
    // After a loss, or without a player, the ship stays at the end of its slide.
    if (PartidaActual::perdio || !player) return;
    if (auto* hover = audioFlotando.get()) hover->object().remove(*hover);
    SoundSwitch::enableIfOn(audioDespegando.get());
    if (SceneObject* fire = ship.findChild("ParticleFuego")) fire->setActive(true);
    // The body rides up aboard: held by the ship, carried as far as it climbs.
    if (auto* body = player->get<RigidBody>()) {
        body->setKinematic(true);
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
    }
    // Measuring the ship's real displacement gives the player the same world offset even if the
    // ship is rotated.
    const Vec2 from = ship.position();
    move({0, u.y * speedY * dt});
    player->translate(ship.position() - from);
}

}  // namespace qf
