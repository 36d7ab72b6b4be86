#include "platform/physics/InertiaGuard.h"

#include <cfloat>

namespace qf {

bool inertiaLost(double aboutCentre, double aboutOrigin, int shapes) {
    // Each float sum and product costs Box2D about an ulp of the inertia about the origin; a wide
    // margin over that keeps the float result positive whatever order it sums in.
    const double margin = (32.0 + 8.0 * shapes) * FLT_EPSILON;
    return aboutOrigin > 0 && aboutCentre <= margin * aboutOrigin;
}

void guardInertia(b2Body& body, const MassChange& change) {
    if (body.IsFixedRotation()) return;
    if (body.GetType() != b2_dynamicBody && !change.asDynamic) return;
    double mass = 0, cx = 0, cy = 0, inertia = 0;
    int shapes = 0;
    auto add = [&](const b2MassData& md) {
        mass += md.mass;
        cx += static_cast<double>(md.mass) * md.center.x;
        cy += static_cast<double>(md.mass) * md.center.y;
        inertia += md.I;
        ++shapes;
    };
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f == change.leaving || f->GetDensity() == 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        add(md);
    }
    if (change.joining && change.joiningDensity > 0) {
        b2MassData md;
        change.joining->ComputeMass(&md, change.joiningDensity);
        add(md);
    }
    if (mass <= 0) return;
    cx /= mass;
    cy /= mass;
    if (inertiaLost(inertia - mass * (cx * cx + cy * cy), inertia, shapes)) body.SetFixedRotation(true);
}

}  // namespace qf
