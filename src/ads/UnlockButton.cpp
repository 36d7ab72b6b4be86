/*
 * Gives the unlock buttons their click sound and turns a tap on a watch button into a request to
 * the rewarded controller, which answers at once whether a video was shown.
 */
#include "ads/UnlockButton.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "settings/ClickSound.h"
#include "settings/SoundSwitch.h"

namespace qf {

void UnlockButton::onCreate() {
    if (SceneObject* holder = find(ClickSound::kObjectName)) audioB = holder->get<AudioSource>();
}

void UnlockButton::click() { SoundSwitch::play(audioB.get()); }

void UnlockButton::clickAlways() {
    if (audioB) audioB->play();
}

const FieldList& WatchButton::fieldList() {
    static const FieldList f = {field("menuSinVideo", &WatchButton::menuSinVideo),
                                field("menuVideoSoli", &WatchButton::menuVideoSoli)};
    return f;
}

void WatchButton::onTap() {
    // Exactly one argument is true, taken from the kind the subclass passed to the constructor;
    // the target itself was set earlier, elsewhere.
    const bool shown = ADSAndroidVideoBoni::MostrarAnuncio(kind_ == Kind::Personaje, kind_ == Kind::Mundo,
                                                          kind_ == Kind::Nivel);
    if (!shown) {
        click();
        show(menuSinVideo, true);
    }
    show(menuVideoSoli, false);
}

}  // namespace qf
