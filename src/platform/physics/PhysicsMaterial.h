// Friction and bounce of a body or a collider. A collider without a material of its own takes its
// body's; with neither, the defaults below apply.
#pragma once

namespace qf {

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounce = 0.0f;
    bool set = false;  // false: "none given", so the next level up applies
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace qf
