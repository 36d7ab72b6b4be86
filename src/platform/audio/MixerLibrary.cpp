#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

namespace qf {

namespace {

// The library's run-time name on each platform (SDL2's Android port ships it in the app).
#if defined(__ANDROID__)
constexpr const char* kLibrary = "libSDL2_mixer.so";
#elif defined(_WIN32)
constexpr const char* kLibrary = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibrary = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";
#endif

struct Loaded {
    MixerLibrary library;
    std::string error;  // empty when every function was found
};

template <typename F>
bool find(void* object, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!into && error.empty()) error = std::string(kLibrary) + " has no " + name;
    return into != nullptr;
}

Loaded load() {
    Loaded l;
    void* object = SDL_LoadObject(kLibrary);
    if (!object) {
        l.error = SDL_GetError();
        return l;
    }
    MixerLibrary& m = l.library;
    std::string& e = l.error;
    find(object, "Mix_OpenAudioDevice", m.OpenAudioDevice, e);
    find(object, "Mix_CloseAudio", m.CloseAudio, e);
    find(object, "Mix_AllocateChannels", m.AllocateChannels, e);
    find(object, "Mix_GroupAvailable", m.GroupAvailable, e);
    find(object, "Mix_LoadWAV_RW", m.LoadWAV_RW, e);
    find(object, "Mix_FreeChunk", m.FreeChunk, e);
    find(object, "Mix_Volume", m.Volume, e);
    find(object, "Mix_PlayChannelTimed", m.PlayChannelTimed, e);
    find(object, "Mix_HaltChannel", m.HaltChannel, e);
    find(object, "Mix_Pause", m.Pause, e);
    find(object, "Mix_Resume", m.Resume, e);
    find(object, "Mix_Paused", m.Paused, e);
    find(object, "Mix_Playing", m.Playing, e);
    // Kept loaded for the process: the mixer's threads and callbacks may outlive any owner.
    return l;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string* error) {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace qf
