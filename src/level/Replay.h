// Plays the current level again from its start. Pressed in the paused game it also resumes time,
// so the wait before the reload runs, and plays the level music again.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Replay : public SceneBehaviour {
public:
    void onCreate() override;
    void onStart() override;
    void onTap() override;

    void ExecuteAfterTime(float time);

private:
    ObjectRef PanelEntradaSalida;
    ObjectRef audioB;
    ObjectRef musicaJugando;
};

}  // namespace qf
