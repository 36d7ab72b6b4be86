#include "mechanics/TouchPick.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace qf {

bool TouchPick::firstTouchBeganOn(const qf::SceneObject& piece) {
    qf::Engine& engine = piece.engine();
    const qf::Input& input = engine.input();
    if (input.touchCount() < 1 || input.touch(0).phase != qf::TouchPhase::Began) return false;
    const qf::Camera* camera = engine.mainCamera();
    const qf::SceneObject* container = piece.parent();
    if (!camera || !container) return false;
    const qf::Collider* hit = engine.physics().colliderAt(camera->screenToWorld(input.touch(0).position));
    if (!hit) return false;
    const qf::SceneObject* hitParent = hit->object().parent();
    return hitParent && hitParent->name() == container->name();
}

bool TouchPick::firstTouchEnded(const qf::SceneObject& piece) {
    const qf::Input& input = piece.engine().input();
    return input.touchCount() >= 1 && input.touch(0).phase == qf::TouchPhase::Ended;
}

}  // namespace qf
