// A sound on a scene object: a clip it plays on demand or by itself when it becomes live.
// Only a live source sounds: becoming not live (disabled, object deactivated or destroyed) or
// being removed stops it.
#pragma once

#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"

namespace qf {

class AudioSource : public Component {
public:
    static constexpr const char* kTypeName = "AudioSource";
    static const FieldList& fieldList();

    std::string clip;           // a sound name (assets/sounds/NAME.json)
    bool loop = false;
    bool playOnEnable = false;  // plays each time the source becomes live (placed live: at load)
    float volume = 1;           // 0..1, taken when a voice starts

    // Starts the clip from its beginning (stopping a voice still playing), or resumes it when it
    // is paused. Emits "sound_played" when a voice sounds. Does nothing while not live or when
    // the clip does not exist.
    void play();
    void pause();
    // Resumes a paused clip; nothing otherwise.
    void unpause();
    void stop();
    // False while paused.
    bool isPlaying() const;

protected:
    void onDetach() override;
    void onLiveChanged(bool live) override;

private:
    VoiceId voice_ = kNoVoice;
    bool paused_ = false;
};

}  // namespace qf
