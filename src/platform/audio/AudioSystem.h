// The sound device behind audio sources. Two backends keep the same timing: SDL2_mixer in the
// window and a silent one headless, so a voice of a clip lasts exactly the clip's length in both
// and a looping voice never ends. Audio runs on real time: the time scale does not slow it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qf {

class Engine;
class SoundBank;

// One playing of a clip. 0 is no voice: every call accepts it and does nothing.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// Both backends count time in sample frames at this rate.
inline constexpr int kAudioSampleRate = 44100;

class AudioSystem {
public:
    // The mixer in the window, once its device is open (WindowAudio.h; the silent backend, with
    // one line on stderr, when no device opens); the silent backend headless.
    static std::unique_ptr<AudioSystem> create(Engine& engine);
    virtual ~AudioSystem();

    // Opens the sound device where there is one to open, off the calling thread: the window calls
    // it once its first frame is shown. Headless there is none.
    virtual void start() {}

    // Starts a voice of `clip` at `volume` (0..1); kNoVoice when the clip does not exist.
    virtual VoiceId play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    // A paused voice holds its place and does not end.
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    // Started, not paused, not stopped and not ended.
    virtual bool isPlaying(VoiceId voice) const = 0;
    // How many voices are playing now; a source that has gone leaves none behind.
    virtual int playingVoices() const = 0;
    // The engine calls it once per frame with the real (unscaled) frame time.
    virtual void update(float unscaledDt) = 0;

    // Seconds a voice of `clip` lasts; nullopt when the clip does not exist.
    std::optional<float> clipLength(const std::string& clip);
    SoundBank& sounds() { return *sounds_; }

protected:
    explicit AudioSystem(std::unique_ptr<SoundBank> sounds);
    // Sample frames a voice of `clip` lasts; 0 when the clip does not exist.
    long long clipFrames(const std::string& clip);

    std::unique_ptr<SoundBank> sounds_;
};

}  // namespace qf
