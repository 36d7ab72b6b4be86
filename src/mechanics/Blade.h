// The swipe that cuts ropes: while the pointer is held the blade follows it, a trail hangs behind
// it, and an edge collider lies along the whole path swiped since the press. Every 0.1 s of game
// time the collider is switched off until the next frame.
#pragma once

#include <vector>

#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Blade : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    TemplateRef bladeTrailPrefab;
    bool isCutting = false;
    Vec2 previousPosition;
    ObjectRef currentBladeTrail;
    Ref<RigidBody> rb;
    Ref<Camera> cam;
    // Its object must sit where its own coordinates are world coordinates: the path is given unchanged.
    Ref<EdgeCollider> edgeCollider;
    std::vector<Vec2> listPosicion;

    void onStart() override;
    void onFrame() override;

    void StartCutting();
    void UpdateCut();
    void StopCutting();
    void EliminarPuntos();

private:
    Vec2 pointerInWorld() const;
    void enableEdge();
};

}  // namespace qf
