// The Box2D world behind the scene: fixed steps from an accumulator, bodies kept in line with their
// objects, contacts recorded during the step and dispatched to the objects' hooks after it, so no
// hook ever runs inside Box2D. Also the point query used to pick what a touch is on.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/Math.h"
#include "platform/time/Time.h"

class b2Body;
class b2Contact;
class b2World;
struct b2AABB;

namespace qf {

class Collider;
class Engine;
class HingeJoint;
class RigidBody;
class SceneObject;

class PhysicsWorld {
public:
    static constexpr int kMaxStepsPerFrame = 8;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();

    // Sub-steps per fixed step: stiffer joint chains for the same frame rate. Two by default: with
    // one, a rope of unit-mass links stretches past 5% under a swinging body of 13.
    void setSubSteps(int n) { subSteps_ = n < 1 ? 1 : n; }
    int subSteps() const { return subSteps_; }
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }

    // Feeds scaled frame time into the accumulator and runs the steps that are due.
    void advance(float scaledSeconds);
    // One fixed step with its event dispatch.
    void step();
    int stepsLastFrame() const { return stepsLastFrame_; }
    // Drawing between steps. The simulation runs up to one step ahead of the clock; the blend is
    // how far the clock has come from the step before the last one to the last one (0 to 1; 1 when
    // every frame is one step, as at 60 Hz and headless). drawnWorld is where a moving body's
    // object is drawn: its world placement between those two steps by the blend; nullopt for an
    // object without a moving body, or one placed since the step, which is drawn where it is.
    float drawBlend() const;
    std::optional<Transform2D> drawnWorld(const SceneObject& object) const;

    // The collider at a world point: of all live colliders containing it, the one whose object has
    // the lowest z (nearest the camera); among equals, the one attached last. A solid collider goes
    // before any trigger zone, so a star or a lose zone over a piece never takes a press meant for
    // it; a zone is found only where no solid collider is.
    Collider* colliderAt(Vec2 worldPoint) const;

    // --- used by the physics components (Box2D's types stay in physics/*.cpp) ---
    b2Body* createBody(RigidBody& rb);
    void destroyBody(RigidBody& rb);
    b2Body* acquireStaticBody(SceneObject& object);  // implicit body of an object without RigidBody
    void releaseStaticBody(SceneObject& object);
    b2Body* ground() { return ground_; }
    // Rebuilds the live colliders of `object`'s subtree (its body appeared or went).
    void rebuildColliders(SceneObject& object);
    // Puts the body where its object is now.
    void syncBody(b2Body* body);
    // Has Box2D look again for the pairs of the dynamic fixtures that overlap `bounds`: a collider
    // there was filtered out and is back.
    void findPairsAgain(const b2AABB& bounds);
    // Wakes the sleeping dynamic bodies with a shape overlapping `bounds`.
    void wakeBodiesOverlapping(const b2AABB& bounds);

private:
    friend b2World& box2dWorld(PhysicsWorld& world);
    struct BodyLink;
    class Listener;
    struct Event {
        bool begin;
        bool sensor;
        Handle<Collider> a, b;
        Vec2 point, normal;
    };
    struct Overlap {
        Handle<Collider> a, b;
        int count = 0;
        bool sensor = false;
        bool enteredThisStep = false;
    };
    using PairKey = std::pair<const void*, const void*>;

    void syncBodiesIn();
    void syncBodiesOut();
    void dispatch();
    void record(b2Contact* contact, bool begin);
    BodyLink* linkOf(b2Body* body) const;
    void eraseLink(BodyLink* link);

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::vector<std::unique_ptr<BodyLink>> links_;
    std::unordered_map<const SceneObject*, BodyLink*> staticLinks_;
    std::vector<Event> events_;
    std::map<PairKey, Overlap> overlaps_;
    float accumulator_ = 0;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    int subSteps_ = 2;
    int stepsLastFrame_ = 0;
};

}  // namespace qf
