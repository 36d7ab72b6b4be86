// The shared click: the audio source of the scene object "SonidoButton", played only while sound
// is on. A missing object or source drops the click.
#pragma once

namespace qf {

class Engine;
class SceneObject;

class ClickSound {
public:
    static constexpr const char* kObjectName = "SonidoButton";

    // The click object if it is shown, else nullptr.
    static SceneObject* find(Engine& engine);
    // Plays the click on `holder` if sound is on.
    static void play(SceneObject* holder);
    // Finds the click object and plays it if sound is on.
    static void findAndPlay(Engine& engine) { play(find(engine)); }
};

}  // namespace qf
