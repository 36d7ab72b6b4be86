// The audio backend of headless runs: plays nothing, but keeps every voice's time exactly, in
// sample frames, as the mixer would.
#pragma once

#include <unordered_map>

#include "platform/audio/AudioSystem.h"

namespace qf {

class SilentAudio : public AudioSystem {
public:
    explicit SilentAudio(std::unique_ptr<SoundBank> sounds);

    VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    int playingVoices() const override;
    void update(float unscaledDt) override;

private:
    struct Voice {
        long long framesLeft = 0;
        bool loop = false;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace qf
