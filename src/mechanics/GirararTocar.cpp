/*
 * Turns another object, `obMovel`, by `numeroRotar` for each tap on this piece. The frame and
 * press handlers both leave it to TouchPick to say whether a tap counts, then share `turn`.
 */
#include "mechanics/GirararTocar.h"

#include "mechanics/PieceMotion.h"
#include "mechanics/TouchPick.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& GirararTocar::fieldList() {
    static const FieldList f = {
        field("obMovel", &GirararTocar::obMovel),
        field("numeroRotar", &GirararTocar::numeroRotar),
        field("isPC", &GirararTocar::isPC),
        field("audioB", &GirararTocar::audioB),
    };
    return f;
}

void GirararTocar::onCreate() {
    // The sound comes from this piece, not from the object it turns.
    audioB = object().get<AudioSource>();
    isPC = engine().services().isDesktopEditor();
}

void GirararTocar::onFrame() {
    if (TouchPick::tappedInFrame(object(), isPC)) turn();
}

void GirararTocar::onPress() {
    if (TouchPick::tappedByPress(isPC)) turn();
}

// Without the object to turn, a tap does nothing at all, not even sound.
void GirararTocar::turn() {
    SceneObject* target = obMovel.get();
    if (!target) return;
    PieceMotion::turn(*target, numeroRotar);
    // A tap while the sound still plays turns the target again but doesn't restart the sound.
    SoundSwitch::playIfIdle(audioB.get());
}

}  // namespace qf
