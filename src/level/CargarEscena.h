// The boot screen's way on: `espera` seconds after its scene starts, the transition panel covers
// the screen and, one second later, `escena` loads. Nothing waits for a tap.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class CargarEscena : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string escena;   // the scene that follows
    float espera = 1;     // seconds shown before the transition starts

    void onStart() override;
};

}  // namespace qf
