// The goal zone. Two seconds after the player body enters it, the win menu shows the stars earned,
// the level's best stars and the next level's lock are stored and saved, the rate prompt is
// counted (shown every 13 wins until the player has rated the game), and a second later the win
// counts toward the full-screen ad. A body that leaves the zone and enters again wins nothing more.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Ganar : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef menuGanador;                      // win menu, with its sound; hidden until the win
    ObjectRef estrella1, estrella2, estrella3;  // the win menu's stars
    ObjectRef menuEvaluar;                      // rate prompt; hidden until shown

    void onStart() override;
    void onZoneEnter(Collider& other) override;

    void MenuGanador();
    void MostrarAnuncio();
    void Evaluar();
};

}  // namespace qf
