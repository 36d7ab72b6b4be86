// SDL2_mixer, loaded when the sound device is first opened instead of when the program starts:
// the library and the codecs it links bring in some thirty shared objects, several milliseconds
// of start-up that the first frame need not wait for (the device opens after it, WindowAudio.h).
#pragma once

#include <string>

#include <SDL_mixer.h>

namespace qf {

// The functions the game calls, each Mix_NAME as the member NAME.
#define QF_MIXER_FUNCTIONS(X)                                                                       \
    X(OpenAudioDevice) X(CloseAudio) X(AllocateChannels) X(GroupAvailable) X(LoadWAV_RW) X(FreeChunk) \
    X(Volume) X(PlayChannelTimed) X(HaltChannel) X(Pause) X(Resume) X(Paused) X(Playing)               \
    X(LoadMUS_RW) X(FreeMusic) X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PausedMusic)  \
    X(PlayingMusic) X(VolumeMusic)

struct MixerLibrary {
#define QF_MIXER_MEMBER(name) decltype(&Mix_##name) name = nullptr;
    QF_MIXER_FUNCTIONS(QF_MIXER_MEMBER)
#undef QF_MIXER_MEMBER

    // The library, loaded on the first call (from any thread) and kept for the process; nullptr,
    // with the reason in `error`, when it or one of its functions cannot be found.
    static const MixerLibrary* get(std::string* error = nullptr);
};

}  // namespace qf
