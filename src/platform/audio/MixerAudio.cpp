#include "platform/audio/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>

#include "platform/audio/MixerLibrary.h"
#include "platform/audio/SoundBank.h"

namespace qf {

namespace {
constexpr int kChannels = 16;
constexpr int kMaxChannels = 256;

// Only called once openDevice() has found the library.
const MixerLibrary& mix() { return *MixerLibrary::get(); }
}  // namespace

std::optional<std::string> MixerAudio::openDevice() {
    std::string missing;
    if (!MixerLibrary::get(&missing)) return "no mixer: " + missing;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
    // No changes allowed: SDL converts to the device, and our clips are made at exactly this rate.
    if (mix().OpenAudioDevice(kAudioSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    return std::nullopt;
}

MixerAudio::MixerAudio(std::unique_ptr<SoundBank> sounds, std::string bakedFolder)
    : AudioSystem(std::move(sounds)), bakedFolder_(std::move(bakedFolder)) {
    owners_.assign(static_cast<size_t>(mix().AllocateChannels(kChannels)), kNoVoice);
}

MixerAudio::~MixerAudio() {
    mix().HaltChannel(-1);
    mix().HaltMusic();
    for (auto& [name, chunk] : chunks_) mix().FreeChunk(chunk);
    for (auto& [name, tune] : tunes_) mix().FreeMusic(tune);
    mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::load(const std::vector<std::string>& clips) {
    for (const std::string& clip : clips)
        if (const SoundClip* c = sounds_->find(clip)) c->tune ? static_cast<void>(tuneOf(clip)) : static_cast<void>(chunkOf(clip));
}

Mix_Chunk* MixerAudio::chunkOf(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (!sounds_->find(clip)) return nullptr;  // reported by the bank
    const std::string path = bakedFolder_ + "/" + clip + ".wav";
    Mix_Chunk* chunk = mix().LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) std::cerr << "sound " << path << ": " << SDL_GetError() << '\n';
    chunks_[clip] = chunk;
    return chunk;
}

Mix_Music* MixerAudio::tuneOf(const std::string& clip) {
    if (auto it = tunes_.find(clip); it != tunes_.end()) return it->second;
    const std::string path = bakedFolder_ + "/" + clip + ".ogg";
    // Read through SDL's file streams, as every shipped file is; the stream is the tune's until it goes.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* tune = file ? mix().LoadMUS_RW(file, 1) : nullptr;
    if (!tune) std::cerr << "music " << path << ": " << SDL_GetError() << ", playing no music\n";
    tunes_[clip] = tune;
    return tune;
}

VoiceId MixerAudio::playTune(const std::string& clip, bool loop, float volume) {
    Mix_Music* tune = tuneOf(clip);
    if (!tune) return kNoVoice;
    mix().HaltMusic();
    tuneVoice_ = kNoVoice;
    mix().VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // SDL_mixer counts plays: 1 is once, -1 for ever (the stream rewinds to the first sample).
    if (mix().PlayMusic(tune, loop ? -1 : 1) < 0) {
        std::cerr << "music " << clip << ": " << SDL_GetError() << ", playing no music\n";
        return kNoVoice;
    }
    tuneVoice_ = next_++;
    return tuneVoice_;
}

int MixerAudio::freeChannel() {
    int channel = mix().GroupAvailable(-1);
    if (channel < 0 && owners_.size() < static_cast<size_t>(kMaxChannels)) {
        const int count = mix().AllocateChannels(static_cast<int>(owners_.size()) * 2);
        owners_.resize(static_cast<size_t>(count), kNoVoice);
        channel = mix().GroupAvailable(-1);
    }
    return channel;
}

VoiceId MixerAudio::play(const std::string& clip, bool loop, float volume) {
    if (const SoundClip* c = sounds_->find(clip); c && c->tune) return playTune(clip, loop, volume);
    Mix_Chunk* chunk = chunkOf(clip);
    const int channel = chunk ? freeChannel() : -1;
    if (channel < 0) return kNoVoice;
    // The volume is set before the channel starts, so no first buffer sounds at an old one.
    mix().Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return kNoVoice;
    const VoiceId id = next_++;
    owners_[static_cast<size_t>(channel)] = id;
    channels_[id] = channel;
    return id;
}

int MixerAudio::channelOf(VoiceId voice) const {
    auto it = channels_.find(voice);
    if (it == channels_.end() || owners_[static_cast<size_t>(it->second)] != voice) return -1;
    return it->second;
}

void MixerAudio::stop(VoiceId voice) {
    if (isTuneVoice(voice)) {
        mix().HaltMusic();
        tuneVoice_ = kNoVoice;
        return;
    }
    if (const int channel = channelOf(voice); channel >= 0) mix().HaltChannel(channel);
    channels_.erase(voice);
}

void MixerAudio::pause(VoiceId voice) {
    if (isTuneVoice(voice)) return mix().PauseMusic();
    const int channel = channelOf(voice);
    if (channel < 0) return;
    mix().Pause(channel);
    // SDL_mixer keeps the pause time in SDL ticks and reads 0 as "not paused", so a pause in the
    // first millisecond after the device opened is lost; a millisecond later it holds.
    if (mix().Playing(channel) && !mix().Paused(channel)) {
        SDL_Delay(1);
        mix().Pause(channel);
    }
}

void MixerAudio::resume(VoiceId voice) {
    if (isTuneVoice(voice)) return mix().ResumeMusic();
    if (const int channel = channelOf(voice); channel >= 0) mix().Resume(channel);
}

bool MixerAudio::isPlaying(VoiceId voice) const {
    if (isTuneVoice(voice)) return mix().PlayingMusic() && !mix().PausedMusic();
    const int channel = channelOf(voice);
    return channel >= 0 && mix().Playing(channel) && !mix().Paused(channel);
}

int MixerAudio::playingVoices() const {
    int count = 0;
    for (auto& [id, channel] : channels_) count += isPlaying(id);
    return count + isPlaying(tuneVoice_);
}

void MixerAudio::update(float /*unscaledDt*/) {
    // The device keeps the time; only forget voices that have ended.
    if (tuneVoice_ != kNoVoice && !mix().PlayingMusic()) tuneVoice_ = kNoVoice;
    for (auto it = channels_.begin(); it != channels_.end();) {
        const int channel = channelOf(it->first);
        it = channel < 0 || !mix().Playing(channel) ? channels_.erase(it) : std::next(it);
    }
}

}  // namespace qf
