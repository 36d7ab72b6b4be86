// The faint line of an electric field while it is off, and its warning: it hides while the field
// (`campo`, the object ActivaEletricidad switches) is on, shows faintly while it is off and
// flickers through the last `aviso` seconds before the field comes back, so the player can time
// a pass. Only a look: it reads the field's times and changes nothing of it.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class AvisoCampo : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef campo;    // the field's beam
    float aviso = 0.5f; // seconds of flicker before it switches on

    void onFrame() override;

private:
    bool wasOn_ = true;
    double offSince_ = 0;  // game time at which the field went off
};

}  // namespace qf
