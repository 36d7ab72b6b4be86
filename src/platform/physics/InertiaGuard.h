// Box2D aborts when a dynamic body's rotational inertia about its centre of mass comes out of its
// float sums as zero or less. That happens when the body's shapes lie far from its origin compared
// with their own size: the inertia about the origin and the part the centre of mass takes away are
// then nearly equal. Before Box2D makes that sum, such a body is given a fixed rotation (it keeps
// its mass and no longer turns), which Box2D's sum then leaves out.
#pragma once

#include <box2d/box2d.h>

namespace qf {

struct MassChange {
    const b2Fixture* leaving = nullptr;  // a fixture about to be destroyed
    const b2Shape* joining = nullptr;    // a shape about to be added, with its density
    float joiningDensity = 0;
    bool asDynamic = false;              // the body is about to become dynamic
};

// Call before anything that makes Box2D sum the body's mass again (a fixture added or destroyed,
// the type changed, the mass data reset or set).
void guardInertia(b2Body& body, const MassChange& change = {});

// Whether an inertia about the centre of mass is too small beside the inertia about the origin it
// was taken from for float sums over `shapes` fixtures to keep it above zero.
bool inertiaLost(double aboutCentre, double aboutOrigin, int shapes);

}  // namespace qf
