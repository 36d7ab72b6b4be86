/*
 * Counts voices down instead of sounding them. play stores the clip's length in frames under a new
 * id, update takes the elapsed frames off, and a voice that reaches zero is erased. Being in
 * voices_ therefore means started and not ended, and calls with an id that is gone do nothing.
 */
#include "platform/audio/SilentAudio.h"

#include <iterator>

#include "platform/audio/SoundBank.h"

namespace qf {

SilentAudio::SilentAudio(std::unique_ptr<SoundBank> sounds) : AudioSystem(std::move(sounds)) {}

VoiceId SilentAudio::play(const std::string& clip, bool loop, float /*volume*/) {
    const long long frames = clipFrames(clip);
    // A missing clip has 0 frames and so gets no voice.
    if (frames <= 0) return kNoVoice;
    const VoiceId id = next_++;
    voices_[id] = Voice{frames, loop, false};
    return id;
}

void SilentAudio::stop(VoiceId voice) { voices_.erase(voice); }

void SilentAudio::pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void SilentAudio::resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

bool SilentAudio::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.paused;
}

int SilentAudio::playingVoices() const {
    int count = 0;
    for (auto& [id, v] : voices_) count += !v.paused;
    return count;
}

void SilentAudio::update(float unscaledDt) {
    // Whole frames per update, so 1/60 s is exactly 735 frames every time and never drifts.
    const long long frames = framesIn(unscaledDt, kAudioSampleRate);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // A looping voice keeps its full count, so only stop removes it.
        if (!v.paused && !v.loop) v.framesLeft -= frames;
        it = v.framesLeft <= 0 ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace qf
