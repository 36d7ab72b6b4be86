// Hides its object for the rest of the level once a rope has been cut (hints, arrows).
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class DesativarSiCorto : public SceneBehaviour {
public:
    void onFrame() override;
};

}  // namespace qf
