// Label that shows the player's star total as it was when its scene started.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class GetCantidadEstrellas : public SceneBehaviour {
public:
    void onStart() override;
};

}  // namespace qf
