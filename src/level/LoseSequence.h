// The steps the three ways of losing share: the explosion that takes the body, the lose backdrop
// that marks the attempt lost, and the reload of the level. A won attempt (the body has entered
// the goal) is never lost: a body that bounces out of the ship after its win menu has been shown
// and saved must not explode and restart the level.
#pragma once

#include "platform/scene/Ref.h"

namespace qf {

class Engine;
class SceneBehaviour;
class SceneObject;

class LoseSequence {
public:
    // If `other` is the player body and the attempt is not won: an explosion where it is, and the
    // body leaves the scene. Returns whether it exploded.
    static bool explode(SceneBehaviour& by, SceneObject& other, const TemplateRef& explosion);
    // The attempt is lost, unless it was won; the backdrop, if any, is placed at the origin, and
    // the level's reload is prepared. Returns whether it was lost.
    static bool placeBackdrop(Engine& engine, const TemplateRef& backdrop);
    // The same level again; `counts`: one action of the full-screen ad's cadence first.
    static void reload(Engine& engine, bool counts);
};

}  // namespace qf
