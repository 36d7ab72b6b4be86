/*
 * Finds the click's source at creation; a tap then plays the click, records the rating on a rate
 * button, opens the address and hides the optional object, in that order.
 */
#include "social/AbrirWeb.h"

#include "settings/ClickSound.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"
#include "progress/SaveLoad.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& AbrirWeb::fieldList() {
    static const FieldList f = {field("url", &AbrirWeb::url), field("isCalificar", &AbrirWeb::isCalificar),
                                field("objDesativar", &AbrirWeb::objDesativar)};
    return f;
}

void AbrirWeb::onCreate() {
    // Without the click object audioB stays unset, and the tap goes on silently.
    if (SceneObject* holder = find(ClickSound::kObjectName)) audioB = holder->get<AudioSource>();
}

void AbrirWeb::onTap() {
    SoundSwitch::play(audioB.get());
    // Saved before the address opens: leaving the store without rating still counts.
    if (isCalificar) {
        SaveLoad::configGeneral.calificoJuego = true;
        SaveLoad::SaveConfigGeneral();
    }
    engine().services().openUrl(url.empty() ? storePageUrl() : url);
    if (objDesativar) objDesativar->setActive(false);
}

}  // namespace qf
