// The audio backend of the window: SDL2_mixer, one mixer channel per voice, clips synthesized
// from their descriptions on first use and kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"

struct Mix_Chunk;

namespace qf {

class MixerAudio : public AudioSystem {
public:
    // Opens the sound device; the error when it cannot. A MixerAudio needs the device open and
    // closes it when it goes.
    static std::optional<std::string> openDevice();

    explicit MixerAudio(std::unique_ptr<SoundBank> sounds);
    ~MixerAudio() override;

    VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    int playingVoices() const override;
    void update(float unscaledDt) override;

private:
    struct Samples {
        std::vector<int16_t> pcm;  // the chunk reads this memory
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkOf(const std::string& clip);
    int freeChannel();
    // The voice's channel while the voice still owns it, else -1.
    int channelOf(VoiceId voice) const;

    std::unordered_map<std::string, Samples> samples_;
    std::unordered_map<VoiceId, int> channels_;
    std::vector<VoiceId> owners_;  // by channel: the voice last started on it
    VoiceId next_ = 1;
};

}  // namespace qf
