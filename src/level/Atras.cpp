/*
 * On a back press, plays the click, covers the screen and loads `escena` a second later, using the
 * sound and panel looked up at creation.
 */
#include "level/Atras.h"

#include "settings/ClickSound.h"
#include "level/TransitionPanel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& Atras::fieldList() {
    static const FieldList f = {field("escena", &Atras::escena)};
    return f;
}

void Atras::onCreate() {
    if (SceneObject* click = find(ClickSound::kObjectName)) audioB = click->get<AudioSource>();
    PanelEntradaSalida = find(TransitionPanel::kObjectName);
}

void Atras::onFrame() {
    if (!engine().input().backPressed()) return;
    // Without a click object in the scene audioB stays empty, and leaving goes on silently.
    if (audioB) audioB->play();
    TransitionPanel::cover(PanelEntradaSalida.get());
    ExecuteAfterTime(1);
}

void Atras::ExecuteAfterTime(float time) {
    loadSceneAfter(time, escena);
}

}  // namespace qf
