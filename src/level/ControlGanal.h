// The ship: once the player body is inside its zone it hides the pause button, switches to its win
// animation with the hovering sound, and a second later slides to its take-off point and climbs,
// with fire and the take-off sound, carrying the body aboard.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ControlGanal : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    float speedH = 1;                          // horizontal speed factor
    float speedY = 1;                          // take-off speed factor
    Vec2 direction{1, 1};                  // travel direction; its x sets the horizontal target
    ObjectRef player;                      // the player body, with a rigid body
    Ref<AudioSource> audioFlotando;    // hovering sound, placed disabled
    Ref<AudioSource> audioDespegando;  // take-off sound, placed disabled

    void onCreate() override;
    void onFrame() override;
    void onZoneStay(Collider& other) override;

    void Win();
    void MoverJugador();
    void Mover();

private:
    Handle<Animator> _animator;
    bool movel = false;
    bool ladoDerecho = false;
};

}  // namespace qf
