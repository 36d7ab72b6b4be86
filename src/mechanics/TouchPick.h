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

    // The tap of a tap piece (one that turns or removes something): on a touch screen a touch
    // beginning on it, seen in its frame hook; on the desktop (`isPC`) a press on its collider,
    // seen in its press hook. Each path answers only on its own platform, so one tap never counts
    // twice, and neither counts once a rope of the attempt is cut.
    static bool tappedInFrame(const SceneObject& piece, bool isPC);
    static bool tappedByPress(bool isPC);
};

}  // namespace qf
