/*
 * Chooses the audio backend from the engine's options and answers clip length queries from the
 * sound bank that every backend owns. In the window the choice has two stages: WindowAudio is
 * returned at once, holding a factory that opens the device and yields either a loaded mixer or
 * the silent backend.
 */
#include "platform/audio/AudioSystem.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "platform/audio/MixerAudio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/WindowAudio.h"
#include "platform/scene/Engine.h"
#include "platform/services/Assets.h"

namespace qf {

std::unique_ptr<AudioSystem> AudioSystem::create(Engine& engine) {
    // Builds a new bank on each call, since a backend takes sole ownership of its own; WindowAudio
    // and the backend made by its factory therefore hold separate ones.
    const auto sounds = [&engine] {
        return std::make_unique<SoundBank>([&engine](const std::string& path) { return readAssetText(engine, path); });
    };
    if (engine.options().headless) return std::make_unique<SilentAudio>(sounds());
    // The factory copies `sounds` and the folder, so it can run after create() has returned. The
    // engine is still held by reference and must outlive it.
    return std::make_unique<WindowAudio>(sounds(), [sounds, baked = inFolder(engine.options().bakedDir, "sounds")]()
                                                       -> std::unique_ptr<AudioSystem> {
        if (auto error = MixerAudio::openDevice()) {
            std::cerr << "no sound device (" << *error << "), playing silently\n";
            return std::make_unique<SilentAudio>(sounds());
        }
        auto mixer = std::make_unique<MixerAudio>(sounds(), baked);
        // The build lists every clip (clips.txt): each is read here, not in the frame that first
        // plays it (a tune's first start would cost that frame over half a millisecond).
        std::istringstream list(readShippedFile(inFolder(baked, "clips.txt")).value_or(""));
        // Without clips.txt this stays empty, and the mixer reads each clip when it is first
        // played.
        std::vector<std::string> clips;
        for (std::string name; std::getline(list, name);)
            if (!name.empty()) clips.push_back(name);
        mixer->load(clips);
        return mixer;
    });
}

AudioSystem::AudioSystem(std::unique_ptr<SoundBank> sounds) : sounds_(std::move(sounds)) {}

// Defined here, where SoundBank is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
AudioSystem::~AudioSystem() = default;

std::optional<float> AudioSystem::clipLength(const std::string& clip) {
    const SoundClip* c = sounds_->find(clip);
    if (!c) return std::nullopt;
    return static_cast<float>(c->length);
}

long long AudioSystem::clipFrames(const std::string& clip) {
    const SoundClip* c = sounds_->find(clip);
    // A clip of 0.5 seconds gives 22050 frames at 44100 per second.
    return c ? framesIn(c->length, kAudioSampleRate) : 0;
}

}  // namespace qf
