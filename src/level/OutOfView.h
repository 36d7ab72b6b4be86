// A lose zone's reach past the edges of the screen: three trigger boxes, one below the main
// camera's view and one at each side, kept against the view on every screen shape and fitted again
// whenever the view changes (a resized window, the screen fit). A body is caught as it starts to
// leave the view, so the player sees why the level starts again. Its object stays unrotated and
// unscaled.
#pragma once

#include <array>

#include "platform/physics/Colliders.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class OutOfView : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    // How far each box reaches past the view's edge: more than a body can travel in one physics
    // step (Box2D caps it at 2 units), so no fall steps over it.
    static constexpr float kDepth = 4;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void fit();
    std::array<Handle<BoxCollider>, 3> boxes_;  // below, left, right
    Vec2 centre_;
    Vec2 half_{-1, -1};  // the view's half size they were fitted to
};

}  // namespace qf
