// The share button: opens the Android share sheet with the store page address as its text.
// Outside Android, or when any Java call fails, the address goes to the clipboard instead and a
// notice says so.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class CompartirText : public SceneBehaviour {
public:
    CompartirText();

    void onCreate() override;
    void onTap() override;

    // Builds the share intent and starts its chooser; false at the first call that fails.
    bool ShareAndroidText();

private:
    std::string subject;
    std::string body;
    Ref<AudioSource> audioB;
};

}  // namespace qf
