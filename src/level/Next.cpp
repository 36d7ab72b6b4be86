/*
 * Leaves a level for the scene that follows it, worked out from the current scene's name and the
 * saved progress. With nivelFinal set, a tap goes straight to PoximaEscena or, if that is empty,
 * the world's list. Otherwise Destino picks the target, and the click, the cover and a one-second
 * wait come before the load.
 */
#include "level/Next.h"

#include "settings/ClickSound.h"
#include "level/LevelName.h"
#include "level/TransitionPanel.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "progress/SaveLoad.h"

namespace qf {

const FieldList& Next::fieldList() {
    static const FieldList f = {field("PoximaEscena", &Next::PoximaEscena),
                                    field("nivelFinal", &Next::nivelFinal)};
    return f;
}

void Next::onCreate() {
    PanelEntradaSalida = find(TransitionPanel::kObjectName);
    audioB = find(ClickSound::kObjectName);
}

std::string Next::Destino(const std::string& scene) {
    // Outside the worlds' levels there is no next level: back to the worlds.
    const auto level = LevelName::parse(scene);
    if (!level) return "Mundos";
    // Within a world the letter is kept: "B7" gives "B8", while "B25" goes on to the switch.
    if (level->numero + 1 <= LevelName::kLevelsPerWorld) return level->letra + std::to_string(level->numero + 1);
    const Partida& partida = SaveLoad::partida;
    switch (level->letra) {
        case 'A':
            // Either the stored flag or enough stars in total opens the next world; the flag
            // itself is not changed here.
            if (partida.mundo2.desbloqueado || SaveLoad::getCantidadEstrellas() >= partida.mundo2.EstrellasRequeridad)
                return "B1";
            // Empty means world 2 is still locked; onTap turns it into a direct request for
            // "Mundo1".
            return "";
        case 'B':
            if (partida.mundo3.desbloqueado || SaveLoad::getCantidadEstrellas() >= partida.mundo3.EstrellasRequeridad)
                return "C1";
            return "Mundo2";
        default: return "Mundos";
    }
}

std::string Next::ListaDelMundo(const std::string& scene) {
    const auto level = LevelName::parse(scene);
    if (!level || level->mundo() < 1 || level->mundo() > 3) return "Mundos";
    return "Mundo" + std::to_string(level->mundo());
}

void Next::onTap() {
    if (nivelFinal) {
        engine().time().setTimeScale(1);
        engine().requestScene(PoximaEscena.empty() ? ListaDelMundo(engine().sceneName()) : PoximaEscena);
        return;
    }
    const std::string target = Destino(engine().sceneName());
    if (target.empty()) {
        engine().requestScene("Mundo1");
        return;
    }
    ExecuteAfterTime(1, target);
}

void Next::ExecuteAfterTime(float time, std::string escenaNivel) {
    // The first step runs in the tap itself, also while the game is paused; the wait does not.
    ClickSound::play(audioB.get());
    TransitionPanel::cover(PanelEntradaSalida.get());
    loadSceneAfter(time, std::move(escenaNivel));
}

}  // namespace qf
