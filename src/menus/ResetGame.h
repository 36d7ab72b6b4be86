// The reset button (inside its confirmation window): erases the progress, the roster and the
// settings back to the defaults, hides its window and loads the scene again, so every button of
// it shows the default locks.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class ResetGame : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef panelDesativar;  // hidden after the reset

    void onCreate() override;
    void onTap() override;

private:
    Ref<AudioSource> audioB;
};

}  // namespace qf
