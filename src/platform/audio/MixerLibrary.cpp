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
#define QF_MIXER_FIND(name) find(object, "Mix_" #name, l.library.name, l.error);
    QF_MIXER_FUNCTIONS(QF_MIXER_FIND)
#undef QF_MIXER_FIND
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
