#include "level/Siguiente.h"

#include "level/ClickSound.h"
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
    const auto& roster = SaveLoad::players.Playes;
    const int id = SaveLoad::partida.player;
    const Player* c = id >= 1 && static_cast<size_t>(id) <= roster.size() ? &roster[id - 1] : nullptr;
    const int s = SaveLoad::getCantidadEstrellas();
    ClickSound::findAndPlay(engine());
    if (!c || (s < c->cantidadEstrella && !c->desbloqueado)) {
        if (menuDesbloqueo) menuDesbloqueo->setActive(true);
        return;
    }
    TransitionPanel::cover(PanelEntradaSalida.get());
    ExecuteAfterTime(1);
}

void Siguiente::ExecuteAfterTime(float time) {
    loadSceneAfter(time, escena);
}

}  // namespace qf
