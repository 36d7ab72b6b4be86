/*
 * Applies the saved progress of one level to the look of its button. Creation finds the children
 * by name, start reads the progress entry, and every frame compares the static reward fields of
 * ADSAndroidVideoBoni with this button's level. A reward only makes the button read the progress
 * again, so the entry must already be open in SaveLoad::partida when the flag is raised.
 */
#include "menus/StatusLavel.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "menus/UnlockSound.h"
#include "platform/render/UiImage.h"
#include "progress/MundoPorId.h"
#include "progress/SaveLoad.h"

namespace qf {

const FieldList& StatusLavel::fieldList() {
    static const FieldList f = {field("mundo", &StatusLavel::mundo), field("nivel", &StatusLavel::nivel),
                                field("imageDesbloqueado", &StatusLavel::imageDesbloqueado)};
    return f;
}

void StatusLavel::onCreate() {
    panelBloqueado = object().findChild("PanelDes");
    image = object().findChild("image");
    if (panelBloqueado) {
        Estrella1 = panelBloqueado->findChild("Estrella1");
        Estrella2 = panelBloqueado->findChild("Estrella2");
        Estrella3 = panelBloqueado->findChild("Estrella3");
    }
    audioDesbloqueo = find(UnlockSound::kObjectName);
}

void StatusLavel::onStart() { CargarEstatus(); }

void StatusLavel::CargarEstatus() {
    const Niveles* entrada = nivelPorId(SaveLoad::partida, mundo, nivel);
    // Nothing below restores the locked look, so calling this again can only open the button or
    // light more stars.
    if (!entrada || !entrada->desbloqueado) return;
    if (panelBloqueado) panelBloqueado->setActive(true);
    if (image)
        if (auto* picture = image->get<UiImage>()) picture->picture = imageDesbloqueado;
    const ObjectRef* estrellas[] = {&Estrella1, &Estrella2, &Estrella3};
    // Stars light in order: with 2 earned, i = 0 and i = 1 pass and the third keeps its colour.
    for (int i = 0; i < 3; ++i)
        if (entrada->estrellas >= i + 1 && *estrellas[i])
            if (auto* star = (*estrellas[i])->get<UiImage>()) star->color = Color{1, 1, 1, 1};
}

void StatusLavel::onFrame() {
    // A list shows one world's levels: the level number alone picks the button.
    if (!ADSAndroidVideoBoni::desbloquioLavel || nivel != ADSAndroidVideoBoni::nivelDesbloqueo) return;
    CargarEstatus();
    // The request is consumed here; with the flag left up, the sound would start again on every
    // frame.
    ADSAndroidVideoBoni::mundoDesbloqueo = 0;
    ADSAndroidVideoBoni::desbloquioLavel = false;
    ADSAndroidVideoBoni::nivelDesbloqueo = 0;
    UnlockSound::play(audioDesbloqueo.get());
}

}  // namespace qf
