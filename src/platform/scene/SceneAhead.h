// A scene built ahead of its load, on a worker thread. A leave sequence names its target when it
// starts, a second before the load, so that the load's frame only swaps the scenes instead of
// reading, parsing and building their files as well (and their components' own files: an
// animator's controller, Component::onPrepare). Building reads the files and the type registry
// alone (the objects are built detached, as SceneLoader::buildScene builds them), so the scene is
// the same whichever thread built it, and the same input still gives the same run.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/SceneLoader.h"

namespace qf {

class Engine;
class SceneObject;

class SceneAhead {
public:
    // Its loader shares the parsed templates of the engine's `loader`: those a scene's behaviours
    // copy at run time are read while the scene is built.
    SceneAhead(Engine& engine, const SceneLoader& loader);
    // Waits for a build under way.
    ~SceneAhead();
    SceneAhead(const SceneAhead&) = delete;
    SceneAhead& operator=(const SceneAhead&) = delete;

    // Starts building `name`, unless it is the scene already built or being built; a scene built
    // for another name is dropped.
    void start(const std::string& name);

    // What SceneLoader::buildScene gives: the error, or the roots.
    struct Built {
        std::optional<std::string> error;
        std::vector<std::unique_ptr<SceneObject>> roots;
    };
    // The build of `name`, waited for if it is still under way; nullopt when `name` was not
    // started (a build for another name is then dropped: that scene is not coming).
    std::optional<Built> take(const std::string& name);

private:
    // Waits for the build under way, if any, and forgets it.
    void drop();
    // Lets every component of the tree do its part of joining that needs no scene (onPrepare).
    static void prepare(SceneObject& object);

    SceneLoader loader_;  // the worker's own
    std::string name_;
    std::future<Built> built_;
};

}  // namespace qf
