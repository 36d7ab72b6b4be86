// On an object that sounds when the player body bumps into it: its own audio source plays at the
// start of every solid contact with "Player", while the sound switch is on.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class SonarPlayer : public SceneBehaviour {
public:
    void onContactBegin(const Contact& contact) override;
};

}  // namespace qf
