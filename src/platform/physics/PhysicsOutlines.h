// The physics world's shapes and hinge joints as outlines in world units, for the debug drawing:
// the world walks them, whoever draws (render/PhysicsDebugDraw) receives them without Box2D's types.
#pragma once

#include <vector>

#include "platform/scene/Math.h"

namespace qf {

class PhysicsWorld;

class OutlineSink {
public:
    virtual ~OutlineSink() = default;
    // A closed polygon; `filled`: its inside shaded faintly as well.
    virtual void polygon(const std::vector<Vec2>& points, Color color, bool filled) = 0;
    virtual void segment(Vec2 a, Vec2 b, Color color) = 0;
    // A square of `pixels` on screen.
    virtual void point(Vec2 p, float pixels, Color color) = 0;
};

// Every shape (circles as polygons with a radius line) and every hinge joint as anchor lines.
void drawOutlines(PhysicsWorld& world, OutlineSink& sink);

}  // namespace qf
