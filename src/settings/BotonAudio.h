// One of the sound switch's two buttons (each carries this behaviour): shows the current state and
// turns sound effects on or off, saving the settings at every tap. It plays no click of its own.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class BotonAudio : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    bool botonAudioOff = false;  // true on the button shown while sound is off
    ObjectRef botonActivaAudio;  // shown while sound is on
    ObjectRef botonOffAudio;     // shown while sound is off

    void onStart() override;
    void onTap() override;
};

}  // namespace qf
