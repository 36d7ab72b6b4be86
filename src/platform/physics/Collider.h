// Base of the colliders: a shape attached to the nearest body among the object and its ancestors
// (an object with colliders and no body gets a static body of its own). Solid, or a trigger zone
// that reports overlaps without pushing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class b2Body;
struct b2AABB;
class b2Fixture;

namespace qf {

class FixtureBuilder;
class RigidBody;

class Collider : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;
    float density = 1;
    PhysicsMaterial material;

    // The body the shape is attached to (nullptr for an implicit static body or when not live).
    RigidBody* attachedBody() const;
    // The material in force: the collider's own, else its body's, else the default.
    PhysicsMaterial effectiveMaterial() const;
    void setMaterial(const PhysicsMaterial& m);
    void setTrigger(bool trigger);
    // Recreates the fixtures from the current fields (after a change of shape fields).
    void rebuild();
    bool hasFixtures() const { return !fixtures_.empty(); }
    uint64_t serial() const { return serial_; }
    // A shape reaching farther than bounds::kLength from its body's origin (through its own
    // offset and its object's placement under the body) is refused.
    std::string fieldProblem() const override;

protected:
    Collider();
    // Adds the shapes, in the collider object's own space; the builder maps them to the body.
    virtual void buildShapes(FixtureBuilder& builder) = 0;
    // Points around the shape in the collider object's space, offset not applied.
    virtual void outline(std::vector<Vec2>& points) const = 0;
    void onDetach() override;
    void onLiveChanged(bool live) override;
    int attachOrder() const override { return 1; }

    void createFixtures();
    void destroyFixtures();
    // The body the shapes go on and the map from the collider object's space into it.
    bool resolveBody(b2Body*& body, Transform2D& toBody);
    void applyMaterial();
    // The shapes' bounds grown by Box2D's fattening margin; false without fixtures.
    bool fixtureBounds(b2AABB& bounds) const;

    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;

private:
    friend class PhysicsWorld;
    friend class FixtureBuilder;
    uint64_t serial_;
    bool implicitBody_ = false;
};

}  // namespace qf
