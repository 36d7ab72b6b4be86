// SDL2_mixer, loaded when the sound device is first opened instead of when the program starts:
// the library and the codecs it links bring in some thirty shared objects, several milliseconds
// of start-up that the first frame need not wait for (the device opens after it, WindowAudio.h).
#pragma once

#include <string>

#include <SDL_mixer.h>

namespace qf {

struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Paused) Paused = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;

    // The library, loaded on the first call (from any thread) and kept for the process; nullptr,
    // with the reason in `error`, when it or one of its functions cannot be found.
    static const MixerLibrary* get(std::string* error = nullptr);
};

}  // namespace qf
