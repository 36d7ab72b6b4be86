// Boot behaviour of the first scene: loads the progress and the settings from their files each
// time a scene holding it is created, then starts the services that need them.
#pragma once

#include "platform/scene/SceneBehaviour.h"

class CargaDatos : public qf::SceneBehaviour {
public:
    void onCreate() override;
};
