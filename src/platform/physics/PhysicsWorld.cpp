#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/Box2dAccess.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

struct PhysicsWorld::BodyLink {
    Handle<SceneObject> object;
    RigidBody* rigidBody = nullptr;  // nullptr: an implicit static body
    b2Body* body = nullptr;
    Vec2 syncedPosition;
    float syncedRotation = 0;
    // Where the last step found the body: drawing blends from here to the synced placement.
    Vec2 stepFromPosition;
    float stepFromRotation = 0;
    bool stepped = false;  // set by a step, cleared when the body is placed by hand
    int users = 0;  // colliders on an implicit static body
    size_t index = 0;  // in links_
};

class PhysicsWorld::Listener : public b2ContactListener, public b2DestructionListener, public b2ContactFilter {
public:
    // A level has a few hundred at most.
    static constexpr int kMaxContacts = 10000;
    explicit Listener(PhysicsWorld& w) : world_(w) {}
    // A collider that is switched off but keeps its fixtures (an edge path) pairs with nothing.
    // Past kMaxContacts no new pair is made: bodies piled into one spot would otherwise touch
    // each other all at once, millions of pairs that take minutes a step.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (world_.world_->GetContactCount() >= kMaxContacts) return false;
        for (b2Fixture* f : {a, b})
            if (auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer); c && !c->isLive()) return false;
        if (!b2ContactFilter::ShouldCollide(a, b)) return false;
        // Box2D tests an overlap only while one of the two bodies is awake and not static; a
        // zone laid over a resting body (a swipe across a still rope) would never report it.
        if (a->IsSensor() || b->IsSensor())
            for (b2Fixture* f : {a, b})
                if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
        return true;
    }
    void BeginContact(b2Contact* c) override { world_.record(c, true); }
    void EndContact(b2Contact* c) override { world_.record(c, false); }
    void SayGoodbye(b2Joint* joint) override {
        if (auto* h = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer)) h->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        if (auto* c = reinterpret_cast<Collider*>(fixture->GetUserData().pointer))
            std::erase(c->fixtures_, fixture);
    }

private:
    PhysicsWorld& world_;
};

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

Vec2 toVec(b2Vec2 v) { return {v.x, v.y}; }

// The tolerances absorb float rounding in recomputed world transforms. Angles are compared as
// plain numbers in degrees, so 0 and 360 count as moved.
bool moved(Vec2 a, Vec2 b, float ra, float rb) {
    return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f || std::fabs(ra - rb) > 1e-4f;
}

// The objects whose behaviours hear about a collider: its own and its body's.
template <class F>
void forHearers(Collider& c, F&& f) {
    // The body's object is called only when it is a different one; a collider beside its RigidBody
    // would otherwise be reported twice to the same behaviours.
    SceneObject& own = c.object();
    f(own);
    if (RigidBody* rb = c.attachedBody(); rb && &rb->object() != &own) f(rb->object());
}

template <class F>
void sendTo(SceneObject& o, F&& hook) {
    if (o.destroyed()) return;
    for (auto* b : o.getAll<SceneBehaviour>())
        if (b->isLive()) hook(*b);
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    // A default b2BodyDef gives a static body at the origin. It has no BodyLink, so linkOf returns
    // null for it and the sync loops, which walk links_, pass it by.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

b2World& box2dWorld(PhysicsWorld& world) { return *world.world_; }

PhysicsWorld::~PhysicsWorld() {
    // The world goes first, with its bodies; the listeners must not report into a dying engine.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_->SetContactFilter(nullptr);
}

PhysicsWorld::BodyLink* PhysicsWorld::linkOf(b2Body* body) const {
    return body ? reinterpret_cast<BodyLink*>(body->GetUserData().pointer) : nullptr;
}

b2Body* PhysicsWorld::createBody(RigidBody& rb) {
    auto link = std::make_unique<BodyLink>();
    const Transform2D w = rb.object().world();
    b2BodyDef def;
    def.type = rb.bodyType == BodyType::Dynamic ? b2_dynamicBody
               : rb.bodyType == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.position = {w.position.x, w.position.y};
    def.angle = w.rotation * kDegToRad;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDamping;
    def.angularDamping = rb.angularDamping;
    def.fixedRotation = rb.fixedRotation;
    def.bullet = rb.bullet;
    // The body starts disabled and takes no part in collisions until
    // RigidBody::onLiveChanged(true) places it again and enables it.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
    link->object = rb.object().handle();
    link->rigidBody = &rb;
    link->body = world_->CreateBody(&def);
    link->syncedPosition = w.position;
    link->syncedRotation = w.rotation;
    b2Body* body = link->body;
    link->index = links_.size();
    links_.push_back(std::move(link));
    return body;
}

// Erasing slot 1 of five links moves the one from slot 4 into slot 1 and sets its index to 1;
// erasing the last slot swaps it with itself. The order of links_ is therefore not stable, and
// each link's index must match its slot at all times.
void PhysicsWorld::eraseLink(BodyLink* link) {
    // Swap with the last: a scene of hundreds of bodies is cleared in linear time.
    const size_t i = link->index;
    std::swap(links_[i], links_.back());
    links_[i]->index = i;
    links_.pop_back();
}

void PhysicsWorld::destroyBody(RigidBody& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    // Colliders on it drop their fixtures first; Box2D would destroy them behind their backs.
    for (b2Fixture* f = body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        if (auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer)) c->destroyFixtures();
        f = next;
    }
    // The link is found through the body's user data, so it is looked up before DestroyBody and
    // freed only after it.
    BodyLink* link = linkOf(body);
    world_->DestroyBody(body);
    rb.body_ = nullptr;
    eraseLink(link);
}

// Colliders on the same object share one static body, counted in users. Two colliders make it 2,
// and the body goes with the second releaseStaticBody, so each acquire needs exactly one release.
// Unlike a RigidBody's body, this one is enabled from the start.
b2Body* PhysicsWorld::acquireStaticBody(SceneObject& object) {
    auto it = staticLinks_.find(&object);
    if (it != staticLinks_.end()) {
        ++it->second->users;
        return it->second->body;
    }
    auto link = std::make_unique<BodyLink>();
    const Transform2D w = object.world();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {w.position.x, w.position.y};
    def.angle = w.rotation * kDegToRad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(link.get());
    link->object = object.handle();
    link->body = world_->CreateBody(&def);
    link->syncedPosition = w.position;
    link->syncedRotation = w.rotation;
    link->users = 1;
    staticLinks_[&object] = link.get();
    b2Body* body = link->body;
    link->index = links_.size();
    links_.push_back(std::move(link));
    return body;
}

void PhysicsWorld::releaseStaticBody(SceneObject& object) {
    auto it = staticLinks_.find(&object);
    // An object without an entry is ignored; otherwise the count drops by one, and only the last
    // user gets past this line.
    if (it == staticLinks_.end() || --it->second->users > 0) return;
    BodyLink* link = it->second;
    staticLinks_.erase(it);
    world_->DestroyBody(link->body);
    eraseLink(link);
}

// The walk does not stop at a descendant with a RigidBody of its own; live colliders there are
// rebuilt too.
void PhysicsWorld::rebuildColliders(SceneObject& object) {
    for (auto* c : object.getAll<Collider>())
        if (c->isLive()) c->rebuild();
    for (size_t i = 0; i < object.childCount(); ++i) rebuildColliders(*object.child(i));
}

void PhysicsWorld::syncBody(b2Body* body) {
    BodyLink* link = linkOf(body);
    SceneObject* o = link ? link->object.get() : nullptr;
    if (!o) return;
    const Transform2D w = o->world();
    body->SetTransform({w.position.x, w.position.y}, w.rotation * kDegToRad);
    // A sleeping body would keep its old contacts until something woke it.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    link->stepped = false;
    link->syncedPosition = w.position;
    link->syncedRotation = w.rotation;
}

void PhysicsWorld::syncBodiesIn() {
    for (auto& link : links_) {
        if (!link->body->IsEnabled()) continue;
        SceneObject* o = link->object.get();
        if (!o) continue;
        const Transform2D w = o->world();
        // Leaving unmoved objects alone matters: a SetTransform and wake-up on each step would
        // never let a body fall asleep.
        if (!moved(w.position, link->syncedPosition, w.rotation, link->syncedRotation)) continue;
        link->body->SetTransform({w.position.x, w.position.y}, w.rotation * kDegToRad);
        if (link->body->GetType() != b2_staticBody) link->body->SetAwake(true);
        // A moved static body must wake what rests on it.
        for (b2ContactEdge* ce = link->body->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
        link->syncedPosition = w.position;
        link->syncedRotation = w.rotation;
    }
}

void PhysicsWorld::syncBodiesOut() {
    for (auto& link : links_) {
        b2Body* body = link->body;
        if (!link->rigidBody || body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        SceneObject* o = link->object.get();
        if (!o) continue;
        o->setPosition(toVec(body->GetPosition()));
        o->setRotation(body->GetAngle() * kRadToDeg);
        // The transform is read back from the object rather than taken from the body. Any rounding
        // on the way through the parent's transform is then part of the synced values and does not
        // look like a move in the next syncBodiesIn.
        const Transform2D w = o->world();
        link->syncedPosition = w.position;
        link->syncedRotation = w.rotation;
    }
}

void PhysicsWorld::advance(float scaledSeconds) {
    accumulator_ += std::min(scaledSeconds, kFixedFrame * kMaxStepsPerFrame);
    int steps = 0;
    // Steps run as soon as any time is due, so the simulation is up to one step ahead of the clock
    // and the accumulator is never positive after a frame. The tolerance keeps a frame of exactly
    // one step from sometimes running two.
    while (accumulator_ > 1e-6f && steps < kMaxStepsPerFrame) {
        accumulator_ -= kFixedFrame;
        step();
        ++steps;
    }
    accumulator_ = std::clamp(accumulator_, -kFixedFrame, 0.0f);
    stepsLastFrame_ = steps;
}

float PhysicsWorld::drawBlend() const { return 1 + accumulator_ / kFixedFrame; }

std::optional<Transform2D> PhysicsWorld::drawnWorld(const SceneObject& object) const {
    const RigidBody* rb = object.get<RigidBody>();
    const BodyLink* link = rb && rb->isLive() ? linkOf(rb->box2dBody()) : nullptr;
    if (!link || !link->stepped || link->body->GetType() == b2_staticBody) return std::nullopt;
    Transform2D w = object.world();
    // Moved since the step (placed by hand, carried by its parent): drawn where it is.
    if (w.position != link->syncedPosition || w.rotation != link->syncedRotation) return std::nullopt;
    const float t = drawBlend();
    w.position = link->stepFromPosition + (link->syncedPosition - link->stepFromPosition) * t;
    w.rotation = link->stepFromRotation + (link->syncedRotation - link->stepFromRotation) * t;
    return w;
}

void PhysicsWorld::step() {
    syncBodiesIn();
    for (auto& link : links_) {
        link->stepFromPosition = link->syncedPosition;
        link->stepFromRotation = link->syncedRotation;
        link->stepped = true;
    }
    const float dt = kFixedFrame / static_cast<float>(subSteps_);
    for (int i = 0; i < subSteps_; ++i) world_->Step(dt, velocityIterations_, positionIterations_);
    syncBodiesOut();
    dispatch();
}

// Called from inside Box2D, so it only stores data. Handles replace the collider pointers because
// a collider may be gone by the time dispatch runs, and the sensor flag is copied because the
// fixtures may be gone too.
void PhysicsWorld::record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* ca = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    auto* cb = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    if (!ca || !cb) return;
    Event e{begin, fa->IsSensor() || fb->IsSensor(), ca->handleAs<Collider>(), cb->handleAs<Collider>(), {}, {}};
    if (begin && !e.sensor) {
        // Sensors produce no manifold, and end events skip it, so both keep the default point and
        // normal. Of the manifold only the first point is used; the normal points from A to B.
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        e.point = toVec(m.points[0]);
        e.normal = toVec(m.normal);
    }
    events_.push_back(std::move(e));
}

// Box2D reports fixture pairs, while hooks are told about collider pairs, so each pair counts its
// touching fixtures. A box sliding over two segments of one path gives counts 1, 2, 1, 0: the
// hooks fire at the first 1 and at the 0, and the steps between stay silent.
void PhysicsWorld::dispatch() {
    // Index loop: hooks may destroy objects, whose contacts end and append events here.
    for (size_t i = 0; i < events_.size(); ++i) {
        // A copy, since a hook that appends events may reallocate the vector under a reference.
        const Event e = events_[i];
        // The two keys are put in order so that a contact reported as A-B and one reported as B-A
        // share an entry.
        const PairKey key = e.a.key() < e.b.key() ? PairKey{e.a.key(), e.b.key()} : PairKey{e.b.key(), e.a.key()};
        Overlap& ov = overlaps_[key];
        ov.a = e.a;
        ov.b = e.b;
        ov.sensor = e.sensor;
        const int before = ov.count;
        ov.count += e.begin ? 1 : -1;
        const bool opened = before == 0 && ov.count == 1;
        const bool closed = before == 1 && ov.count == 0;
        // This also drops an entry that fell to -1 through an end without a begin. ov is invalid
        // after the erase, which is why opened and closed are worked out above.
        if (ov.count <= 0) overlaps_.erase(key);
        else if (opened) ov.enteredThisStep = true;
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // The count is already updated here, so it stays right even when a collider is gone and no
        // hook can be called.
        if (!a || !b || !(opened || closed)) continue;
        if (e.sensor) {
            // Leaving a zone calls no hook; it just ends the onZoneStay calls.
            if (!opened) continue;
            forHearers(*a, [&](SceneObject& o) { sendTo(o, [&](SceneBehaviour& h) { h.onZoneEnter(*b); }); });
            // The hooks on A's side may have removed either collider, so both handles are resolved
            // again.
            if ((b = e.b.get()) && (a = e.a.get()))
                forHearers(*b, [&](SceneObject& o) { sendTo(o, [&](SceneBehaviour& h) { h.onZoneEnter(*a); }); });
            continue;
        }
        // Each side gets a Contact describing the other one, with the normal pointing away from
        // itself. If A lies below B, A's hooks see (0, 1) and B's see (0, -1).
        auto contactFor = [&](Collider& other, Vec2 normal) {
            Contact c;
            c.other = &other.object();
            c.otherCollider = &other;
            c.otherBody = other.attachedBody();
            c.point = e.point;
            c.normal = normal;
            return c;
        };
        const Contact seenByA = contactFor(*b, e.normal);
        const Contact seenByB = contactFor(*a, e.normal * -1.0f);
        forHearers(*a, [&](SceneObject& o) {
            sendTo(o, [&](SceneBehaviour& h) { opened ? h.onContactBegin(seenByA) : h.onContactEnd(seenByA); });
        });
        if (e.a.get() && e.b.get())
            forHearers(*b, [&](SceneObject& o) {
                sendTo(o, [&](SceneBehaviour& h) { opened ? h.onContactBegin(seenByB) : h.onContactEnd(seenByB); });
            });
    }
    events_.clear();

    // The pairs are collected first so that no hook runs while the map is being walked. A pair
    // entered in this step is left out and its flag cleared, so onZoneStay begins with the step
    // after onZoneEnter.
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> staying;
    for (auto& [key, ov] : overlaps_) {
        if (ov.sensor && !ov.enteredThisStep) staying.emplace_back(ov.a, ov.b);
        ov.enteredThisStep = false;
    }
    for (const auto& pair : staying) {
        const Handle<Collider>& ha = pair.first;
        const Handle<Collider>& hb = pair.second;
        if (Collider* a = ha.get(); a && hb.get())
            forHearers(*a, [&](SceneObject& o) { sendTo(o, [&](SceneBehaviour& h) { if (Collider* b = hb.get()) h.onZoneStay(*b); }); });
        if (Collider* b = hb.get(); b && ha.get())
            forHearers(*b, [&](SceneObject& o) { sendTo(o, [&](SceneBehaviour& h) { if (Collider* a = ha.get()) h.onZoneStay(*a); }); });
    }
}

// Only pairs with a dynamic body can touch; a level has few of those, so walking them beats
// querying the tree, where the path's own segments would all answer.
template <class Visit>
static void forDynamicFixturesOverlapping(b2World& world, const b2AABB& bounds, Visit visit) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(f->GetAABB(i), bounds)) {
                    visit(*f);
                    break;
                }
    }
}

void PhysicsWorld::findPairsAgain(const b2AABB& bounds) {
    forDynamicFixturesOverlapping(*world_, bounds, [](b2Fixture& f) { f.Refilter(); });
}

void PhysicsWorld::wakeBodiesOverlapping(const b2AABB& bounds) {
    forDynamicFixturesOverlapping(*world_, bounds, [](b2Fixture& f) { f.GetBody()->SetAwake(true); });
}

Collider* PhysicsWorld::colliderAt(Vec2 p) const {
    struct Query : b2QueryCallback {
        b2Vec2 point;
        Collider* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            auto* c = reinterpret_cast<Collider*>(f->GetUserData().pointer);
            // The box query only yields candidates; TestPoint decides. Returning true keeps the
            // query going, as a better collider may still come. Edge and chain shapes contain no
            // point and so are never picked.
            if (!c || !c->isLive() || !f->TestPoint(point)) return true;
            const float z = c->object().worldZ();
            const bool zone = c->isTrigger;
            // Solid against zone is settled before depth: a solid at z 5 beats a zone at z 1.
            // Within the same kind the lower z wins, and at equal z the higher serial, which makes
            // the result independent of the order Box2D reports fixtures in.
            const bool nearer = !best || (zone != bestZone ? !zone : z < bestZ || (z == bestZ && c->serial() > best->serial()));
            if (nearer) {
                bestZ = z;
                bestZone = zone;
                best = c;
            }
            return true;
        }
        float bestZ = 0;
        bool bestZone = false;
    } q;
    q.point = {p.x, p.y};
    b2AABB box;
    box.lowerBound = {p.x - 0.001f, p.y - 0.001f};
    box.upperBound = {p.x + 0.001f, p.y + 0.001f};
    world_->QueryAABB(&q, box);
    return q.best;
}

}  // namespace qf
