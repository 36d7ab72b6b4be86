// Quits the game at once, after the click.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Salir : public qf::SceneBehaviour {
public:
    void onTap() override;
};

}  // namespace qf
