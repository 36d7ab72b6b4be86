// How a piece knows, on a touch screen, that the player put a finger on it: the collider under
// the first touch, on the frame that touch begins, belongs to an object whose parent has the same
// name as the piece's parent. Pieces are matched by their container's name, so every piece whose
// container carries that name answers the same touch.
#pragma once

namespace qf {

class SceneObject;

class TouchPick {
public:
    // The first touch began this frame on `piece` by the rule above. False with no touch, no main
    // camera, nothing under the touch, a hit object without a parent, or a piece without one.
    static bool firstTouchBeganOn(const SceneObject& piece);
    // The first touch ended this frame (a cancelled touch does not count).
    static bool firstTouchEnded(const SceneObject& piece);
};

}  // namespace qf
