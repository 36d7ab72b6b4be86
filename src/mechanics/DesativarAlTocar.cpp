/*
 * Deactivates a chosen object on a tap. Frame and press handlers both hand `isPC` to TouchPick,
 * which decides whether the tap counts, and both end in `remove`.
 */
#include "mechanics/DesativarAlTocar.h"

#include "mechanics/TouchPick.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace qf {

const FieldList& DesativarAlTocar::fieldList() {
    static const FieldList f = {field("ObjectDesativar", &DesativarAlTocar::ObjectDesativar),
                                    field("isPC", &DesativarAlTocar::isPC), field("audioB", &DesativarAlTocar::audioB)};
    return f;
}

// Replaces whatever the fields `audioB` and `isPC` held before.
void DesativarAlTocar::onCreate() {
    audioB = find("SonidoButton");
    isPC = engine().services().isDesktopEditor();
}

void DesativarAlTocar::remove() {
    // The click sounds whatever the sound switch says.
    if (SceneObject* click = audioB.get())
        if (auto* source = click->get<AudioSource>()) source->play();
    // The target is only switched off, not destroyed, and a target that is already gone is
    // skipped, though the click has sounded by then.
    if (SceneObject* target = ObjectDesativar.get()) target->setActive(false);
}

void DesativarAlTocar::onFrame() {
    if (TouchPick::tappedInFrame(object(), isPC)) remove();
}

void DesativarAlTocar::onPress() {
    if (TouchPick::tappedByPress(isPC)) remove();
}

}  // namespace qf
