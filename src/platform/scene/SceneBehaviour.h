// Base of the game's behaviours. The engine calls these hooks, one after another on its one thread:
//
//   Scene load: the new scene's objects are built, then onCreate runs for every behaviour on an
//   active object, in scene order (parents before children, components in order), before any
//   onStart. A behaviour whose object is inactive gets onCreate when the object is first activated.
//   A copy of a template runs onCreate at once, inside the call that made it.
//
//   Each frame, in this order:
//     0. the advertising SDK counts the frame's real time, then hands over the events raised since
//        the previous frame (loaded, failed, opened, closed, reward): their handlers run before any
//        hook of this frame, whatever thread the SDK learnt of them on;
//     1. onStart for every live behaviour that has not started yet;
//     2. input: onTap (UI control tapped), onPress / onRelease (pointer on the object's collider);
//     3. physics steps (fixed 1/60 s, zero or more); after each step, never inside it:
//        onContactBegin / onContactEnd and onZoneEnter, then onZoneStay for every overlap lasting;
//     4. onStart for behaviours that became live during 2-3, then onFrame for every live behaviour;
//        one that becomes live during this pass (shown by another's onFrame) waits for the next frame;
//     5. delayed calls, repeating calls and timed sequences that are due; animations, audio;
//     6. destroyed objects and removed components are swept;
//     7. a requested scene load replaces the scene;
//     8. drawing.
//
//   Time scale 0 stops 3 and 5 (physics, timers, animations); ad events, input hooks and onFrame
//   still run.
//   Delayed and repeating calls keep running while the behaviour's object is inactive, and are
//   dropped when the behaviour is destroyed. Hooks of a behaviour that is not live (disabled,
//   inactive object, destroyed) are not called, except those timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

namespace qf {

class Collider;
class RigidBody;

// A solid contact, seen from one of its two objects.
struct Contact {
    SceneObject* other = nullptr;
    Collider* otherCollider = nullptr;
    RigidBody* otherBody = nullptr;
    Vec2 point;   // a contact point in the world (at the begin; zero at the end)
    Vec2 normal;  // from this object towards the other
};

// One step of a timed sequence: run `action`, then wait `wait` seconds of game time.
struct SequenceStep {
    std::function<void()> action;
    float wait = 0;
};

class SceneBehaviour : public Component {
public:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onZoneEnter(Collider& /*other*/) {}
    virtual void onZoneStay(Collider& /*other*/) {}
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onContactEnd(const Contact& /*contact*/) {}
    virtual void onTap() {}
    virtual void onPress() {}
    virtual void onRelease() {}

    bool created() const { return created_; }
    bool started() const { return started_; }

    // Timers on game time, owned by this behaviour. `name` identifies the call for cancelInvoke.
    void invoke(std::string name, float delay, std::function<void()> call);
    void invokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;
    void startSequence(std::vector<SequenceStep> steps);
    // Loads `scene` once `seconds` of game time have passed, as a sequence of this behaviour's;
    // the scene is built meanwhile (Engine::prepareScene).
    void loadSceneAfter(float seconds, std::string scene);

protected:
    // Shortcuts into the running engine.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    void destroy(SceneObject& target) const;

    void onLiveChanged(bool live) override;

private:
    friend class Engine;
    bool created_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;
    // The frame in whose onFrame pass this behaviour became live: it waits for the next frame, so
    // an input seen by the behaviour that showed it is not seen again by the one shown.
    uint64_t shownInPass_ = 0;
};

}  // namespace qf
