#include "mechanics/DesativarAlTocar.h"

#include "mechanics/TouchPick.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "progress/PartidaActual.h"

namespace qf {

using qf::field;

const qf::FieldList& DesativarAlTocar::fieldList() {
    static const qf::FieldList f = {field("ObjectDesativar", &DesativarAlTocar::ObjectDesativar),
                                    field("isPC", &DesativarAlTocar::isPC), field("audioB", &DesativarAlTocar::audioB)};
    return f;
}

void DesativarAlTocar::onCreate() {
    audioB = find("SonidoButton");
    isPC = engine().services().isDesktopEditor();
}

void DesativarAlTocar::remove() {
    // The click sounds whatever the sound switch says.
    if (qf::SceneObject* click = audioB.get())
        if (auto* source = click->get<qf::AudioSource>()) source->play();
    if (qf::SceneObject* target = ObjectDesativar.get()) target->setActive(false);
}

void DesativarAlTocar::onFrame() {
    if (!isPC && TouchPick::firstTouchBeganOn(object()) && !PartidaActual::cortoSoga) remove();
}

void DesativarAlTocar::onPress() {
    if (!PartidaActual::cortoSoga && isPC) remove();
}

}  // namespace qf
