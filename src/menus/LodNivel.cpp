#include "menus/LodNivel.h"

#include "settings/ClickSound.h"
#include "level/TransitionPanel.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

const FieldList& LodNivel::fieldList() {
    static const FieldList f = {field("escenaNivel", &LodNivel::escenaNivel)};
    return f;
}

void LodNivel::onCreate() { PanelEntradaSalida = find(TransitionPanel::kObjectName); }

void LodNivel::onTap() {
    ClickSound::findAndPlay(engine());
    // Covering the screen for a scene that never comes would leave the list covered for good.
    if (!engine().sceneExists(escenaNivel)) return;
    TransitionPanel::cover(PanelEntradaSalida.get());
    engine().time().setTimeScale(1);
    ExecuteAfterTime(1);
}

void LodNivel::ExecuteAfterTime(float time) {
    loadSceneAfter(time, escenaNivel);
}

}  // namespace qf
