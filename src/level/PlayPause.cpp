/*
 * Switches the game between running and paused, with the time scale as the only record of which it
 * is. `Pause` toggles and handles the resume itself, while `pausar` only pauses; `onFrame` calls
 * `pausar`, so neither a suspend nor the back key can resume.
 */
#include "level/PlayPause.h"

#include "settings/ClickSound.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"

namespace qf {

const FieldList& PlayPause::fieldList() {
    static const FieldList f = {field("Bpausa", &PlayPause::Bpausa),
                                    field("menuPausa", &PlayPause::menuPausa)};
    return f;
}

void PlayPause::onStart() {
    if (SceneObject* music = find("MusicaJugando")) musicaJugando = music->get<AudioSource>();
}

void PlayPause::Pause() {
    Time& time = engine().time();
    // Any scale other than 0 counts as running.
    if (time.timeScale() != 0) {
        pausar();
        return;
    }
    ClickSound::findAndPlay(engine());
    if (Bpausa) Bpausa->setActive(true);
    time.setTimeScale(1);
    if (menuPausa) menuPausa->setActive(false);
    if (musicaJugando && !musicaJugando->isPlaying()) musicaJugando->play();
}

void PlayPause::pausar() {
    ClickSound::findAndPlay(engine());
    if (Bpausa) Bpausa->setActive(false);
    engine().time().setTimeScale(0);
    if (menuPausa) menuPausa->setActive(true);
    if (musicaJugando) musicaJugando->pause();
}

void PlayPause::onFrame() {
    // A call or another window takes the player away: pause as a press of the button would, and
    // leave the resuming to the player.
    if (engine().input().suspended()) {
        // Without this check `pausar` would run, click included, on each frame of the suspend.
        if (engine().time().timeScale() != 0) pausar();
        return;
    }
    if (PartidaActual::cortoSoga) return;
    if (!engine().input().backPressed()) return;
    // Looked up afresh at each back press, because a lookup finds only objects that are shown at
    // that moment.
    panelEntradaSalida = findWithTag("fondoEntrada");
    if (panelEntradaSalida) return;
    pausar();
}

}  // namespace qf
