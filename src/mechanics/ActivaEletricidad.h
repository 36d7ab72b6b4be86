// An electric field that switches its whole object on for `timeActivo` and off for `timeInactivo`
// seconds of game time, from its creation on, and hums (its audio source) while it is on.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ActivaEletricidad : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    float timeActivo = 0;
    float timeInactivo = 0;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    void Activar();
    void Desativar();
};

}  // namespace qf
