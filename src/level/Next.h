// The win menu's next-level button: the following level of the world, and after level 25 the
// next world when it is open or the star total reaches its requirement (else its world's level
// list). A button with `nivelFinal` goes straight to `PoximaEscena`, or with an empty one to the
// level list of the level's own world (the win and pause menus' list button, shared by all
// worlds), and time runs again there: it may be pressed in the paused game.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Next : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string PoximaEscena;  // loaded at once when nivelFinal is set; empty: this world's list
    bool nivelFinal = false;

    void onCreate() override;
    void onTap() override;

    // "Mundo1" to "Mundo3" for a level of that world, else "Mundos".
    static std::string ListaDelMundo(const std::string& scene);

    void ExecuteAfterTime(float time, std::string escenaNivel);

    // The scene `Next` leaves for from `scene`; empty when it loads "Mundo1" at once instead.
    static std::string Destino(const std::string& scene);

private:
    ObjectRef PanelEntradaSalida;
    ObjectRef audioB;
};

}  // namespace qf
