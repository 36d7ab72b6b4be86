/*
 * Leaves a menu for the scene named in `escena`, provided the chosen character is open with the
 * stars held now. The check comes before the transition, so a locked character neither covers the
 * screen nor schedules a load.
 */
#include "level/Siguiente.h"

#include "settings/ClickSound.h"
#include "level/TransitionPanel.h"
#include "platform/scene/Engine.h"
#include "progress/SaveLoad.h"

namespace qf {

const FieldList& Siguiente::fieldList() {
    static const FieldList f = {field("escena", &Siguiente::escena),
                                    field("menuDesbloqueo", &Siguiente::menuDesbloqueo)};
    return f;
}

void Siguiente::onCreate() { PanelEntradaSalida = find(TransitionPanel::kObjectName); }

void Siguiente::onTap() {
    // A stored character id outside the roster (a file of another build) counts as locked.
    const Player* c = SaveLoad::players.porId(SaveLoad::partida.player);
    ClickSound::findAndPlay(engine());
    // The null test must come first: `porId` gives null for an unknown id.
    if (!c || !c->abiertoCon(SaveLoad::getCantidadEstrellas())) {
        if (menuDesbloqueo) menuDesbloqueo->setActive(true);
        return;
    }
    TransitionPanel::cover(PanelEntradaSalida.get());
    // The second of delay leaves the panel time to cover the screen.
    ExecuteAfterTime(1);
}

void Siguiente::ExecuteAfterTime(float time) {
    loadSceneAfter(time, escena);
}

}  // namespace qf
