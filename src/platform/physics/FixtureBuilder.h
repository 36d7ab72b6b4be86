// Hands a collider's shapes to Box2D: maps them from the collider object's space into its body's
// and creates the fixtures with the collider's material, density and trigger flag.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "platform/scene/Math.h"

namespace qf {

class Collider;

class FixtureBuilder {
public:
    FixtureBuilder(Collider& collider, b2Body* body, const Transform2D& toBody, std::vector<b2Fixture*>& out);

    // Maps a point of the collider's space (offset applied) into the body's space.
    b2Vec2 map(Vec2 p) const;
    float scale() const;  // for radii
    b2Fixture* add(const b2Shape& shape);

private:
    Collider& collider_;
    b2Body* body_;
    Transform2D toBody_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace qf
