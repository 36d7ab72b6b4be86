/*
 * Keeps requested voices as plain records until a sound device is ready, then forwards every call
 * to its backend. start() runs the opener on a thread, which leaves its result in openedBackend_
 * and raises opened_; update() sees the flag and takes the backend over. The thread touches
 * neither device_ nor the held records, so these need no lock. Voice ids handed out before the
 * switch stay valid through started_.
 */
#include "platform/audio/WindowAudio.h"

#include <algorithm>

#include "platform/audio/SoundBank.h"

namespace qf {

WindowAudio::WindowAudio(std::unique_ptr<SoundBank> sounds, Opener open)
    : AudioSystem(std::move(sounds)), open_(std::move(open)) {}

WindowAudio::~WindowAudio() {
    // Destroying a joinable std::thread ends the program, and the opener still writes to this
    // object's members.
    if (opening_.joinable()) opening_.join();
}

void WindowAudio::start() {
    if (opening_.joinable() || device_ || opened_) return;
    opening_ = std::thread([this] {
        openedBackend_ = open_();
        // The release store pairs with the acquire load in update(): whoever sees true also sees
        // openedBackend_ set.
        opened_.store(true, std::memory_order_release);
    });
}

WindowAudio::Held* WindowAudio::held(VoiceId voice) {
    auto it = std::find_if(held_.begin(), held_.end(), [voice](const Held& h) { return h.id == voice; });
    return it == held_.end() ? nullptr : &*it;
}

VoiceId WindowAudio::onDevice(VoiceId voice) const {
    if (voice < kFirstHeld) return voice;
    auto it = started_.find(voice);
    return it == started_.end() ? kNoVoice : it->second;
}

VoiceId WindowAudio::play(const std::string& clip, bool loop, float volume) {
    if (device_) return device_->play(clip, loop, volume);
    // A clip that does not exist gets kNoVoice at once, as no record could start later.
    if (!sounds_->find(clip)) return kNoVoice;
    held_.push_back({nextHeld_, clip, loop, volume, false});
    return nextHeld_++;
}

void WindowAudio::stop(VoiceId voice) {
    if (device_) {
        device_->stop(onDevice(voice));
        // From here on the id has no entry, so onDevice() turns it into kNoVoice.
        started_.erase(voice);
        return;
    }
    std::erase_if(held_, [voice](const Held& h) { return h.id == voice; });
}

void WindowAudio::pause(VoiceId voice) {
    if (device_) return device_->pause(onDevice(voice));
    if (Held* h = held(voice)) h->paused = true;
}

void WindowAudio::resume(VoiceId voice) {
    if (device_) return device_->resume(onDevice(voice));
    if (Held* h = held(voice)) h->paused = false;
}

bool WindowAudio::isPlaying(VoiceId voice) const {
    if (device_) return device_->isPlaying(onDevice(voice));
    return std::any_of(held_.begin(), held_.end(), [voice](const Held& h) { return h.id == voice && !h.paused; });
}

int WindowAudio::playingVoices() const {
    if (device_) return device_->playingVoices();
    return static_cast<int>(std::count_if(held_.begin(), held_.end(), [](const Held& h) { return !h.paused; }));
}

void WindowAudio::update(float unscaledDt) {
    if (!device_ && opened_.load(std::memory_order_acquire)) {
        // Raising opened_ is the thread's last act, so this join hardly waits.
        opening_.join();
        device_ = std::move(openedBackend_);
        // Voices start in the order they were asked for. A paused one is started and paused
        // straight away, so that a later resume() has a device voice to act on.
        for (const Held& h : held_) {
            const VoiceId v = device_->play(h.clip, h.loop, h.volume);
            if (h.paused) device_->pause(v);
            started_[h.id] = v;
        }
        held_.clear();
    }
    if (device_) device_->update(unscaledDt);
}

}  // namespace qf
