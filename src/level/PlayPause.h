// The pause button, and any button that toggles the pause (the pause menu's resume). The back key
// also pauses, until the first rope is cut and never while a scene transition covers the screen.
// A suspend (the window lost the focus, the app went to the background) pauses like a press of the
// button while shown, and never resumes. Paused is time scale 0.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class PlayPause : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef Bpausa;     // the pause button, hidden while paused; optional
    ObjectRef menuPausa;  // the pause menu, shown while paused; optional

    void onStart() override;
    void onTap() override { Pause(); }
    void onFrame() override;

    void Pause();

private:
    void pausar();

    ObjectRef panelEntradaSalida;
    Ref<AudioSource> musicaJugando;
};

}  // namespace qf
