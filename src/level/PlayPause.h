// The pause button, and any button that toggles the pause (the pause menu's resume). The back key
// also pauses, until the first rope is cut and never while a scene transition covers the screen.
// Paused is time scale 0.
#pragma once

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

class PlayPause : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::ObjectRef Bpausa;     // the pause button, hidden while paused; optional
    qf::ObjectRef menuPausa;  // the pause menu, shown while paused; optional

    void onStart() override;
    void onTap() override { Pause(); }
    void onFrame() override;

    void Pause();

protected:
    void onLiveChanged(bool live) override;

private:
    void pausar();

    // The frame this control was last shown in: a back press that showed it (the pause menu's
    // resume, shown by the pause button's back-key pause) is not its own press as well.
    uint64_t shownFrame_ = 0;

    qf::ObjectRef panelEntradaSalida;
    qf::Ref<qf::AudioSource> musicaJugando;
};
