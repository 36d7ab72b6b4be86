/*
 * Passes the tapped level on through two static fields of ADSAndroidVideoBoni, which belong to no
 * single button, and then opens the window.
 */
#include "menus/SelectNivelBloqueo.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "settings/ClickSound.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& SelectNivelBloqueo::fieldList() {
    static const FieldList f = {field("Idmundo", &SelectNivelBloqueo::Idmundo),
                                field("Idnivel", &SelectNivelBloqueo::Idnivel),
                                field("menuVideoSoli", &SelectNivelBloqueo::menuVideoSoli)};
    return f;
}

void SelectNivelBloqueo::onCreate() { audioB = find(ClickSound::kObjectName); }

void SelectNivelBloqueo::onTap() {
    ClickSound::play(audioB.get());
    // Both ids are written before the window shows, so they already name this level; the next tap
    // on a locked level overwrites them.
    ADSAndroidVideoBoni::mundoDesbloqueo = Idmundo;
    ADSAndroidVideoBoni::nivelDesbloqueo = Idnivel;
    if (menuVideoSoli) menuVideoSoli->setActive(true);
}

}  // namespace qf
