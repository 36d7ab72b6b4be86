// Direct placement of the pieces that move by themselves or under the finger: moves along the
// object's own axes and turns about its out-of-screen axis, never through forces.
#pragma once

#include "platform/scene/Math.h"

namespace qf {

class SceneObject;

class PieceMotion {
public:
    // Moves `object` by `delta` given in its own axes (rotation applies, scale does not).
    static void translateOwn(SceneObject& object, Vec2 delta);
    // Adds `degrees` (counter-clockwise) to the object's rotation, kept within [-180, 180] so a
    // piece that turns for a long time keeps its precision.
    static void turn(SceneObject& object, float degrees);
};

}  // namespace qf
