// What the unlock buttons share: the click sound of "SonidoButton", looked up at creation, and
// the watch buttons' step that asks the rewarded controller for a video of their kind.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class UnlockButton : public SceneBehaviour {
public:
    void onCreate() override;

protected:
    // The click, while sound is on.
    void click();
    // The click whatever the sound switch says.
    void clickAlways();
    static void show(const ObjectRef& window, bool shown) {
        if (window) window->setActive(shown);
    }

    Ref<AudioSource> audioB;
};

// A watch button: plays the video of its kind; without one, the click and the no-video panel.
// The offer window closes in every case.
class WatchButton : public UnlockButton {
public:
    enum class Kind { Personaje, Mundo, Nivel };
    static const FieldList& fieldList();

    ObjectRef menuSinVideo;   // the no-video panel
    ObjectRef menuVideoSoli;  // the offer window holding the button

    void onTap() override;

protected:
    explicit WatchButton(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
};

}  // namespace qf
