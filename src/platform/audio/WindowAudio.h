// The window's audio: the sound device opens on a thread of its own once the window has shown its
// first frame, since probing a sound card takes a tenth of a second or more and the first frame
// need not wait for it. Until then the voices asked for are held (paused, resumed and stopped as
// asked, and playing as far as the game can tell); once the device is open they start on it, so
// no sound or music of the first frames is lost.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace qf {

class WindowAudio : public AudioSystem {
public:
    // Opens the device and returns the backend that plays on it (the silent one when none opens);
    // runs on the opening thread.
    using Opener = std::function<std::unique_ptr<AudioSystem>()>;

    WindowAudio(std::unique_ptr<SoundBank> sounds, Opener open);
    // Waits for the opening, then closes the device.
    ~WindowAudio() override;

    void start() override;
    VoiceId play(const std::string& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    int playingVoices() const override;
    // Takes the device once it is open, starting the held voices on it.
    void update(float unscaledDt) override;

    // The backend on the open device, taken by update(); nullptr until then.
    AudioSystem* device() const { return device_.get(); }

private:
    struct Held {
        VoiceId id;
        std::string clip;
        bool loop;
        float volume;
        bool paused;
    };
    Held* held(VoiceId voice);
    // A held voice's voice on the device (kNoVoice when it did not start); any other as it is.
    VoiceId onDevice(VoiceId voice) const;

    // Held voices are numbered apart from the device's own, which count up from 1.
    static constexpr VoiceId kFirstHeld = 0x80000000u;

    Opener open_;
    std::thread opening_;
    std::atomic<bool> opened_{false};
    std::unique_ptr<AudioSystem> openedBackend_;  // set by the opening thread before opened_
    std::unique_ptr<AudioSystem> device_;
    std::vector<Held> held_;
    VoiceId nextHeld_ = kFirstHeld;
    std::unordered_map<VoiceId, VoiceId> started_;  // held voice -> its voice on the device
};

}  // namespace qf
