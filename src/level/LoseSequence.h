// The steps the three ways of losing share: the explosion that takes the body, the lose backdrop
// that marks the attempt lost, and the reload of the level.
#pragma once

#include "platform/scene/Ref.h"

namespace qf {

class Engine;
class SceneBehaviour;
class SceneObject;

class LoseSequence {
public:
    // If `other` is the player body: an explosion where it is, and the body leaves the scene.
    // Returns whether it was the body.
    static bool explode(SceneBehaviour& by, SceneObject& other, const TemplateRef& explosion);
    // The attempt is lost; the backdrop, if any, is placed at the origin.
    static void placeBackdrop(Engine& engine, const TemplateRef& backdrop);
    // The same level again; `counts`: one action of the full-screen ad's cadence first.
    static void reload(Engine& engine, bool counts);
};

}  // namespace qf
