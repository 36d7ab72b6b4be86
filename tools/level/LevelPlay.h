// One headless play of a level from a fresh start on an emptied data folder, as a player's first
// run of it would go: the checker's solutions, their moved replays and the random players all
// play through here.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/ScriptedInput.h"

namespace qf {

class Engine;
class InputSource;
class SceneObject;

struct Play {
    long wonAt = -1;          // frame the body entered the goal
    long frames = 0;          // frames played
    int stars = 0;            // stored for the level by the win, or taken when it stopped at the goal
    std::string failure;
    bool lost = false;        // the failure is a loss
    bool stopped = false;     // `stop` ended the play
    bool sceneError = false;  // the scene did not load, or reported an error while it ran
    bool won() const { return failure.empty() && wonAt >= 0; }
};

struct PlayRequest {
    const std::string& assetDir;
    const std::string& scene;
    const std::string& dataDir;
    int character = 1;
    long limit = 0;  // frames for the body to reach the goal
    // Called once the scene has loaded, and after the play with the engine still alive.
    std::function<void(Engine&)> loaded = {}, finished = {};
    // The input, when not a script: made once the scene has loaded.
    std::function<std::unique_ptr<InputSource>(Engine&)> source = {};
    // After each frame: true ends the play there, won or not (a win is then not waited for its save).
    std::function<bool(Engine&, long frame)> stop = {};
};

// Plays `script` (or q.source's input). A win counts once saved: play goes on past the body
// entering the goal to the win's save, and a loss on the way fails it.
Play play(const PlayRequest& q, InputScript script);

std::string secondsText(double s);

// `o` and everything under it, depth first.
void forEachObject(SceneObject& o, const std::function<void(SceneObject&)>& visit);

}  // namespace qf
