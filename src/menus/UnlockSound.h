// The unlock sound: the audio source of the scene object "SonidoDesbloqueo", played when a reward
// opens something whatever the sound switch says. A missing object or source is silent.
#pragma once

namespace qf {

class SceneObject;

class UnlockSound {
public:
    static constexpr const char* kObjectName = "SonidoDesbloqueo";
    static void play(SceneObject* holder);
};

}  // namespace qf
