#include "level/Atras.h"

#include "level/ClickSound.h"
#include "level/TransitionPanel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace qf {

const qf::FieldList& Atras::fieldList() {
    static const qf::FieldList f = {qf::field("escena", &Atras::escena)};
    return f;
}

void Atras::onCreate() {
    if (qf::SceneObject* click = find(ClickSound::kObjectName)) audioB = click->get<qf::AudioSource>();
    PanelEntradaSalida = find(TransitionPanel::kObjectName);
}

void Atras::onFrame() {
    if (!engine().input().backPressed()) return;
    if (audioB) audioB->play();
    TransitionPanel::cover(PanelEntradaSalida.get());
    ExecuteAfterTime(1);
}

void Atras::ExecuteAfterTime(float time) {
    startSequence({{nullptr, time}, {[this] { engine().requestScene(escena); }, 0}});
}

}  // namespace qf
