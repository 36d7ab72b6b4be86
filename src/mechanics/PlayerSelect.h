// On the player body: dresses it as the chosen character when the level starts (picture, physics
// material of body and circle, mass). Character 1 and unknown ids keep what the scene placed.
#pragma once

#include <string>

#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class PlayerSelect : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string Player2, Player3, Player4, Player5, Player6;
    PhysicsMaterial MPlayer2, MPlayer3, MPlayer4, MPlayer5, MPlayer6;

    void onStart() override;
};

}  // namespace qf
