/*
 * Restarts the running scene: a tap clicks, covers the screen, schedules the reload and sets time
 * and music going again.
 */
#include "level/Replay.h"

#include "settings/ClickSound.h"
#include "level/TransitionPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

void Replay::onCreate() {
    PanelEntradaSalida = find(TransitionPanel::kObjectName);
    audioB = find(ClickSound::kObjectName);
}

void Replay::onStart() { musicaJugando = find("MusicaJugando"); }

void Replay::onTap() {
    ClickSound::play(audioB.get());
    TransitionPanel::cover(PanelEntradaSalida.get());
    ExecuteAfterTime(1);
    engine().time().setTimeScale(1);
    // Music that is already playing is left alone, so a replay from the running game doesn't start
    // it over.
    if (auto* music = musicaJugando ? musicaJugando->get<AudioSource>() : nullptr)
        if (!music->isPlaying()) music->play();
}

void Replay::ExecuteAfterTime(float time) {
    loadSceneAfter(time, engine().sceneName());
}

}  // namespace qf
