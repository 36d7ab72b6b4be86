// The view onto the world: an orthographic camera at its object's position. The main camera (the
// first live one, Engine::mainCamera()) decides what the world part of the screen shows, and turns
// touch positions into world points for the game's touch pick.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qf {

class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static const FieldList& fieldList();

    float orthographicSize = 5;    // half the view height, world units
    Color background{0.08f, 0.09f, 0.13f, 1};

    // Screen pixels (origin top left, y down) to world units (y up) and back. The camera's object
    // position is the view centre; its rotation and scale are not used.
    Vec2 screenToWorld(Vec2 screenPx) const;
    Vec2 worldToScreen(Vec2 world) const;
    // Screen pixels per world unit: screen height / (2 * orthographicSize).
    float pixelsPerUnit() const;
    // Half the view width in world units (depends on the screen's aspect).
    float halfWidth() const;
};

}  // namespace qf
