// The Box2D world behind the engine's physics, for the physics code itself, the debug outlines and
// the benchmarks measured against raw Box2D and the tests that look inside; the game never
// includes it.
#pragma once

#include <box2d/box2d.h>

namespace qf {

class PhysicsWorld;

b2World& box2dWorld(PhysicsWorld& world);

}  // namespace qf
