#include "menus/ResetGame.h"

#include "settings/ClickSound.h"
#include "platform/scene/Engine.h"
#include "progress/SaveLoad.h"
#include "settings/Aviso.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& ResetGame::fieldList() {
    static const FieldList f = {field("panelDesativar", &ResetGame::panelDesativar)};
    return f;
}

void ResetGame::onCreate() {
    if (SceneObject* click = find(ClickSound::kObjectName)) audioB = click->get<AudioSource>();
}

void ResetGame::onTap() {
    // The switch is read before the reset turns sound back on.
    SoundSwitch::play(audioB.get());
    SaveLoad::Reset();
    if (panelDesativar) panelDesativar->setActive(false);
    // The notice outlives the screen's reload.
    Aviso::Mostrar(engine(), &Idioma::progresoBorrado);
    engine().requestScene(engine().sceneName());
}

}  // namespace qf
