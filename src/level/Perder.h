// A lose zone: the player body explodes on entering it; half a second later the lose backdrop is
// placed, and a second after that the outcome counts toward the full-screen ad and the level
// starts again. Created while sound is off, it silences its two templates.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Perder : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    TemplateRef FondoPerder;  // lose backdrop, placed at the origin; optional
    TemplateRef Esplocion;    // explosion, placed where the body was

    void onCreate() override;
    void onZoneEnter(Collider& other) override;

    void AsignarFondoBlanco();
    void Perdio();
};

}  // namespace qf
