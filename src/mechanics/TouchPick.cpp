/*
 * Turns the first touch's screen position into a world point, asks physics for the collider there
 * and compares parent names. The tap checks look at isPC and the shared PartidaActual::cortoSoga
 * first, so once that flag is set no collider is looked up.
 */
#include "mechanics/TouchPick.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "progress/PartidaActual.h"

namespace qf {

bool TouchPick::tappedInFrame(const SceneObject& piece, bool isPC) {
    return !isPC && !PartidaActual::cortoSoga && firstTouchBeganOn(piece);
}

bool TouchPick::tappedByPress(bool isPC) { return isPC && !PartidaActual::cortoSoga; }

bool TouchPick::firstTouchBeganOn(const SceneObject& piece) {
    Engine& engine = piece.engine();
    const Input& input = engine.input();
    if (input.touchCount() < 1 || input.touch(0).phase != TouchPhase::Began) return false;
    const Camera* camera = engine.mainCamera();
    const SceneObject* container = piece.parent();
    if (!camera || !container) return false;
    const Collider* hit = engine.physics().colliderAt(camera->screenToWorld(input.touch(0).position));
    if (!hit) return false;
    const SceneObject* hitParent = hit->object().parent();
    // The piece itself need not be hit: a collider on a sibling under the same container counts
    // too.
    return hitParent && hitParent->name() == container->name();
}

bool TouchPick::firstTouchEnded(const SceneObject& piece) {
    const Input& input = piece.engine().input();
    return input.touchCount() >= 1 && input.touch(0).phase == TouchPhase::Ended;
}

}  // namespace qf
