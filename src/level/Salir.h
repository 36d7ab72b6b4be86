// Quits the game at once, after the click.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Salir : public SceneBehaviour {
public:
    void onTap() override;
};

}  // namespace qf
