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

class Blade : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::TemplateRef bladeTrailPrefab;
    bool isCutting = false;
    qf::Vec2 previousPosition;
    qf::ObjectRef currentBladeTrail;
    qf::Ref<qf::RigidBody> rb;
    qf::Ref<qf::Camera> cam;
    // Its object must sit where its own coordinates are world coordinates: the path is given unchanged.
    qf::Ref<qf::EdgeCollider> edgeCollider;
    std::vector<qf::Vec2> listPosicion;

    void onStart() override;
    void onFrame() override;

    void StartCutting();
    void UpdateCut();
    void StopCutting();
    void EliminarPuntos();

private:
    qf::Vec2 pointerInWorld() const;
    void enableEdge();
};

}  // namespace qf
