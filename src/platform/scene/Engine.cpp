/*
 * Owns the scene's object trees, moves them through their lifecycle and runs the frame. Roots sit
 * in two lists, sceneRoots_, which a scene load clears, and survivingRoots_, which it keeps. A
 * tree that joins has its components attached first, then onCreate runs on active objects, and
 * onStart waits in a queue for runStarts. Destroying only marks an object; sweep frees it later,
 * in a frame after the hooks, timers and tickers have run. A scene asked for during a frame is
 * loaded after that sweep.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <functional>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneAhead.h"
#include "platform/scene/SceneBehaviour.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Services.h"
#include "platform/services/Trace.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"

namespace qf {

namespace {
// The engine built last; its destructor clears this only if no newer engine has taken its place.
Engine* currentEngine = nullptr;
// A frame longer than this (a debugger stop, a dragged window) is taken as this long.
constexpr float kMaxFrame = 0.25f;

// Parents come before children. The child count is read again on each turn, so children that f
// appends are visited too.
template <class F>
void forEachObject(SceneObject& o, F&& f) {
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) forEachObject(*o.child(i), f);
}
}  // namespace

// The order matters: Time takes the Trace, SceneAhead takes the SceneLoader, and the service
// factories receive an engine that already has its physics and input. Only the android factory may
// be left empty.
Engine::Engine(EngineOptions options, const EngineServices& services) : options_(std::move(options)) {
    currentEngine = this;
    trace_ = std::make_unique<Trace>();
    time_ = std::make_unique<Time>(*trace_);
    timers_ = std::make_unique<Timers>();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    input_ = std::make_unique<Input>();
    services_ = services.app(*this);
    audio_ = services.audio(*this);
    loader_ = std::make_unique<SceneLoader>(*this);
    ahead_ = std::make_unique<SceneAhead>(*this, *loader_);
    ads_ = services.ads(*this);
    android_ = services.android ? services.android(*this) : std::make_unique<DesktopBridge>();
    registerPhysicsComponents(types_);
    registerRenderComponents(types_);
    registerAudioComponents(types_);
}

Engine::~Engine() {
    // Objects are freed here, while the engine's parts still exist: members are destroyed only
    // after this body ends.
    clearScene();
    for (auto& r : survivingRoots_) r->markDestroyed();
    survivingRoots_.clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }

void Engine::setScreenSize(int width, int height) {
    options_.screenWidth = width;
    options_.screenHeight = height;
}

// --- Objects ----------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        sceneRoots_.push_back(std::move(obj));
    }
    // Called once the object hangs in its tree with its parent's active state, which decides
    // whether onCreate runs.
    registerLive(ref);
    return ref;
}

SceneObject* Engine::instantiate(const TemplateRef& tmpl, Vec2 worldPosition,
                                 const std::function<void(SceneObject&)>& prepare) {
    return placeCopy(tmpl, nullptr, &worldPosition, prepare);
}

SceneObject* Engine::instantiateAsChild(const TemplateRef& tmpl, SceneObject& parent) {
    return placeCopy(tmpl, &parent, nullptr, {});
}

// Shared by both ways of copying a template. A template that cannot be built is reported through
// onSceneError and gives nullptr.
SceneObject* Engine::placeCopy(const TemplateRef& tmpl, SceneObject* parent, const Vec2* worldPosition,
                               const std::function<void(SceneObject&)>& prepare) {
    std::string error;
    auto obj = loader_->buildTemplate(tmpl.name, &error);
    if (!obj) {
        if (onSceneError) onSceneError(error);
        return nullptr;
    }
    SceneObject& ref = *obj;
    // The world position can be set as the local one because the caller that passes it passes no
    // parent.
    if (worldPosition) ref.setLocalPosition(*worldPosition);
    // Runs before the copy joins the scene, so onAttach and onCreate already see what prepare has
    // set.
    if (prepare) prepare(ref);
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        sceneRoots_.push_back(std::move(obj));
    }
    // Must precede registerLive, which creates behaviours only on objects that are active in the
    // hierarchy.
    ref.refreshActive(parent ? parent->activeInHierarchy_ : true);
    registerLive(ref);
    return &ref;
}

// The object stays in memory until the next sweep; a second call does nothing.
void Engine::destroy(SceneObject& object) {
    if (object.destroyed()) return;
    object.markDestroyed();
    sweepNeeded_ = true;
}

void Engine::keepAcrossLoads(SceneObject& object) {
    // Only roots can survive, so a child leaves its parent first and takes its own children along.
    if (object.parent()) object.setParent(nullptr);
    auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& r) { return r.get() == &object; });
    // Not among the scene's roots, as when it is kept already: nothing to move.
    if (it == sceneRoots_.end()) return;
    survivingRoots_.push_back(std::move(*it));
    sceneRoots_.erase(it);
}

bool Engine::survivesLoads(const SceneObject& object) const {
    const SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    return std::any_of(survivingRoots_.begin(), survivingRoots_.end(), [&](auto& r) { return r.get() == root; });
}

// Gives up ownership of a root from either list without destroying it; nullptr if the object is
// not a root.
std::unique_ptr<SceneObject> Engine::takeRoot(SceneObject& o) {
    for (auto* list : {&sceneRoots_, &survivingRoots_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == &o; });
        if (it != list->end()) {
            auto owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Engine::addRoot(std::unique_ptr<SceneObject> o) { sceneRoots_.push_back(std::move(o)); }

namespace {
// Depth-first search with its own stack. Children are pushed last to first so that they pop in
// order: with roots A (children A1, A2) and B the visits are A, A1, A2, B. A destroyed or inactive
// object hides its whole subtree, and the search stops at the first match.
SceneObject* findIn(const std::vector<std::unique_ptr<SceneObject>>& roots,
                    const std::function<bool(const SceneObject&)>& match) {
    std::vector<SceneObject*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (match(*o)) return o;
        for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->child(i));
    }
    return nullptr;
}
}  // namespace

// The scene's objects win over surviving ones of the same name; inactive objects are not found.
SceneObject* Engine::find(std::string_view name) const {
    auto match = [&](const SceneObject& o) { return o.name() == name; };
    if (auto* o = findIn(sceneRoots_, match)) return o;
    return findIn(survivingRoots_, match);
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    auto match = [&](const SceneObject& o) { return o.tag() == tag; };
    if (auto* o = findIn(sceneRoots_, match)) return o;
    return findIn(survivingRoots_, match);
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    // Returning false keeps the search going, so it passes through every active object instead of
    // stopping at the first hit.
    auto collect = [&](const SceneObject& o) {
        if (o.tag() == tag) out.push_back(const_cast<SceneObject*>(&o));
        return false;
    };
    findIn(sceneRoots_, collect);
    findIn(survivingRoots_, collect);
    return out;
}

// For "Menu/Panel/Play" the head "Menu" selects a root, then findChild steps to "Panel" and on to
// "Play"; a missing step gives nullptr. A path without a slash names a root. Unlike find, this
// accepts an inactive root.
SceneObject* Engine::findByPath(std::string_view path) const {
    size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    SceneObject* at = nullptr;
    for (auto* list : {&sceneRoots_, &survivingRoots_})
        for (auto& r : *list)
            if (!at && !r->destroyed() && r->name() == head) at = r.get();
    while (at && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
    }
    return at;
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (auto& r : sceneRoots_)
        if (!r->destroyed()) out.push_back(r.get());
    for (auto& r : survivingRoots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

// The first live camera in tree order; surviving objects are searched only when the scene has
// none.
Camera* Engine::mainCamera() const {
    Camera* found = nullptr;
    findIn(sceneRoots_, [&](const SceneObject& o) {
        auto* c = o.get<Camera>();
        if (c && c->isLive()) found = c;
        return found != nullptr;
    });
    if (!found)
        findIn(survivingRoots_, [&](const SceneObject& o) {
            auto* c = o.get<Camera>();
            if (c && c->isLive()) found = c;
            return found != nullptr;
        });
    return found;
}

// --- Component lifecycle ----------------------------------------------------------------------

void Engine::registerLive(SceneObject& root) {
    // Gathered before any hook runs, so an onAttach that adds components does not disturb the
    // walk. Components already attached are passed over.
    std::vector<Component*> comps;
    forEachObject(root, [&](SceneObject& o) {
        o.inScene_ = true;
        for (auto& c : o.components_)
            if (!c->attached_ && !c->removed()) comps.push_back(c.get());
    });
    // Lower attachOrder goes first; the stable sort keeps tree order among equals.
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->attachOrder() < b->attachOrder(); });
    for (Component* c : comps) componentAttached(*c);
    createBehaviours(root);
}

void Engine::createBehaviours(SceneObject& root) {
    forEachObject(root, [&](SceneObject& o) {
        if (o.activeInHierarchy() && !o.destroyed()) objectBecameActive(o);
    });
}

// onAttach comes before refreshLive, so a component has set itself up before it first hears that
// it is live. The order of attaching is also the order in which behaviours get onFrame.
void Engine::componentAttached(Component& c) {
    c.attached_ = true;
    c.onAttach();
    c.refreshLive();
    if (auto* b = dynamic_cast<SceneBehaviour*>(&c)) behaviours_.push_back(b);
}

void Engine::componentDetached(Component& c) {
    c.onDetach();
    c.attached_ = false;
    sweepNeeded_ = true;
}

void Engine::sweepRemoved(SceneObject&) { sweepNeeded_ = true; }

// Gives each attached behaviour of the object its single onCreate. One on an inactive object is
// left out by createBehaviours and keeps created_ false until its object comes through here.
void Engine::objectBecameActive(SceneObject& o) {
    // Index loop: onCreate may add components to this very object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<SceneBehaviour*>(o.components_[i].get());
        if (!b || b->created_ || b->removed() || !b->attached_) continue;
        // Set before the call, so that coming back here from within onCreate does not run it
        // twice.
        b->created_ = true;
        b->onCreate();
        if (b->isLive() && !b->started_) queueStart(*b);
        // onCreate may have destroyed or hidden its own object; the remaining behaviours are then
        // not created.
        if (o.destroyed() || !o.activeInHierarchy()) return;
    }
}

void Engine::queueStart(SceneBehaviour& b) {
    if (b.queuedForStart_ || b.started_) return;
    b.queuedForStart_ = true;
    // Queued as a handle, because the behaviour may be gone by the time the queue runs.
    pendingStarts_.push_back(b.handleAs<SceneBehaviour>());
}

void Engine::runStarts() {
    // An onStart may queue further behaviours; they form the next batch and start within this same
    // call.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& h : batch) {
            SceneBehaviour* b = h.get();
            if (!b) continue;
            // Cleared even if the behaviour is not live now, so that it can be queued again later.
            b->queuedForStart_ = false;
            if (b->isLive() && !b->started_) {
                b->started_ = true;
                b->onStart();
            }
        }
    }
}

void Engine::addTicker(Component& c, std::function<void(float, float)> tick) {
    tickers_.push_back({c.handle(), std::move(tick)});
}

// --- Scenes -----------------------------------------------------------------------------------

bool Engine::sceneExists(const std::string& name) const {
    // The name is checked before it becomes part of a path.
    return SceneLoader::validName(name) && readAssetText(*this, "scenes/" + name + ".json").has_value();
}

std::optional<std::string> Engine::loadSceneNow(const std::string& name) {
    // Replacing the scene under a running hook would free the objects it is working on.
    if (inFrame_) {
        requestScene(name);
        // No error here means only that the load is put off; a failure then reaches onSceneError
        // from frame.
        return std::nullopt;
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Uses the tree built ahead if there is one, else builds it now. Either way an error returns
    // before clearScene, so a failed load leaves the running scene in place.
    if (auto built = ahead_->take(name)) {
        if (built->error) return built->error;
        roots = std::move(built->roots);
    } else if (auto error = loader_->buildScene(name, roots)) {
        return error;
    }
    clearScene();
    std::vector<SceneObject*> added;
    for (auto& r : roots) {
        added.push_back(r.get());
        r->refreshActive(true);
        sceneRoots_.push_back(std::move(r));
    }
    // Everything attaches before any onCreate, so every behaviour finds the whole scene.
    std::vector<Component*> comps;
    for (SceneObject* r : added)
        forEachObject(*r, [&](SceneObject& o) {
            o.inScene_ = true;
            for (auto& c : o.components_) comps.push_back(c.get());
        });
    // Sorted across all roots together: a component with a lower attachOrder in the last root
    // attaches before a higher one in the first.
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->attachOrder() < b->attachOrder(); });
    for (Component* c : comps) componentAttached(*c);
    // Set before the behaviours are created, so onCreate already sees the new name. onSceneLoaded
    // follows the onCreate calls, while onStart waits for the next runStarts.
    sceneName_ = name;
    for (SceneObject* r : added) createBehaviours(*r);
    if (onSceneLoaded) onSceneLoaded(name);
    return std::nullopt;
}

// A later request in the same frame replaces the earlier one.
void Engine::requestScene(std::string name) { requestedScene_ = std::move(name); }

void Engine::prepareScene(const std::string& name) { ahead_->start(name); }

void Engine::clearScene() {
    for (auto& r : sceneRoots_) r->markDestroyed();
    // Forces the sweep, so the old objects are freed before the caller goes on.
    sweepNeeded_ = true;
    sweep();
}

// --- Frame ------------------------------------------------------------------------------------

void Engine::frame(float realSeconds) {
    ++frameCount_;
    trace_->setFrame(frameCount_);
    // Headless frames ignore the real time and are all equally long. Otherwise 2 seconds count as
    // 0.25 and a negative time as 0.
    float dt = options_.headless ? kFixedFrame : std::clamp(realSeconds, 0.0f, kMaxFrame);
    time_->beginFrame(dt);
    inFrame_ = true;
    ads_->update(dt);
    ads_->deliverEvents();

    runStarts();
    input_->beginFrame(frameCount_);
    input_->dispatch(*this);
    physics_->advance(time_->frameTime());
    // Starts what input and physics have just brought in, so that it can take part in this frame's
    // onFrame pass.
    runStarts();

    // The count is fixed beforehand: behaviours added during the pass wait for the next frame.
    // Nothing leaves the list meanwhile, since only sweep removes entries.
    const size_t count = behaviours_.size();
    inFramePass_ = true;
    for (size_t i = 0; i < count; ++i) {
        SceneBehaviour* b = behaviours_[i];
        if (b->isLive() && b->started_ && b->shownInPass_ != frameCount_) b->onFrame();
    }
    inFramePass_ = false;

    // With the time scale at 0 the timers are not run at all.
    if (time_->timeScale() > 0) timers_->run(time_->now());
    for (size_t i = 0; i < tickers_.size(); ++i) {
        Component* c = tickers_[i].owner.get();
        if (c && c->isLive()) tickers_[i].tick(time_->frameTime(), time_->unscaledFrameTime());
    }
    audio_->update(time_->unscaledFrameTime());

    sweep();
    // Must be false before the load below, or loadSceneNow would only put the request off again.
    inFrame_ = false;
    if (requestedScene_) {
        // Taken out before loading, so that a request made by the new scene's onCreate is kept for
        // the end of the next frame.
        std::string name = std::move(*requestedScene_);
        requestedScene_.reset();
        if (auto error = loadSceneNow(name))
            if (onSceneError) onSceneError(*error);
    }
    if (onFrameEnd) onFrameEnd();
}

void Engine::quit() { quitRequested_ = true; }

void Engine::sweep() {
    if (!sweepNeeded_) return;
    // Cleared first, so that a destroy made while objects are being freed asks for another sweep.
    sweepNeeded_ = false;
    // behaviours_ holds plain pointers, so removed ones must leave it before their components are
    // freed below.
    std::erase_if(behaviours_, [](SceneBehaviour* b) { return b->removed(); });
    std::erase_if(tickers_, [](const Ticker& t) { return !t.owner; });
    std::function<void(SceneObject&)> sweepObject = [&](SceneObject& o) {
        std::erase_if(o.components_, [](auto& c) { return c->removed(); });
        // A destroyed child is freed with its whole subtree; the walk then goes on only into the
        // children that remain.
        std::erase_if(o.children_, [](auto& c) { return c->destroyed(); });
        for (auto& ch : o.children_) sweepObject(*ch);
    };
    for (auto* list : {&sceneRoots_, &survivingRoots_}) {
        std::erase_if(*list, [](auto& r) { return r->destroyed(); });
        for (auto& r : *list) sweepObject(*r);
    }
}

}  // namespace qf
