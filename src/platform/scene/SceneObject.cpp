/*
 * Keeps a tree of scene objects consistent while it is moved, switched on and off, and torn down.
 * A parent owns its children and the engine holds the roots, so a move hands over the owning
 * pointer. World transforms are computed on demand by walking up the parents, while the active
 * state is cached and pushed down by refreshActive. Destruction is a mark on the shared lifeline,
 * and the engine is told when components come and go.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), life_(std::make_shared<Lifeline>()) {
    life_->object = this;
}

SceneObject::~SceneObject() {
    // Holders of the shared lifeline can outlive this object, so the flag and the pointer are
    // cleared before its memory goes.
    life_->alive = false;
    life_->object = nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed() && c->name_ == name) return c.get();
    return nullptr;
}

// The walk starts at the parent, so an object is not its own ancestor; setParent tests that case
// separately.
bool SceneObject::isAncestorOf(const SceneObject& other) const {
    for (const SceneObject* p = other.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Components and engine are notified only on a real change: switching on a child under an
    // inactive parent tells nobody.
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        for (auto& c : components_) c->refreshLive();
        if (now && inScene_) engine_->objectBecameActive(*this);
    }
    for (auto& ch : children_) ch->refreshActive(now);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    // Moving under itself or a descendant would make a cycle, and the upward walks in path() and
    // world() would never end.
    if (parent == parent_ || parent == this || (parent && isAncestorOf(*parent))) return;
    const Transform2D worldBefore = world();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto it = std::find_if(parent_->children_.begin(), parent_->children_.end(),
                               [&](auto& c) { return c.get() == this; });
        // Takes ownership first; erasing a slot that still owned this object would delete it in
        // the middle of the call.
        self = std::move(*it);
        parent_->children_.erase(it);
    } else {
        self = engine_->takeRoot(*this);
    }
    if (!self) return;
    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        engine_->addRoot(std::move(self));
    // parent_ is already the new parent, so the setters convert against it. A world scale of 6
    // under a parent scale of 2 gives a local 3; a parent scale of 0 cannot be divided by and
    // gives 0.
    if (keepWorldPlacement) {
        setPosition(worldBefore.position);
        setRotation(worldBefore.rotation);
        const Transform2D pw = parent ? parent->world() : Transform2D{};
        setLocalScale({pw.scale.x != 0 ? worldBefore.scale.x / pw.scale.x : 0,
                       pw.scale.y != 0 ? worldBefore.scale.y / pw.scale.y : 0});
    }
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::setLocal(const Transform2D& t) { local_ = t; }
void SceneObject::setLocalPosition(Vec2 p) { local_.position = p; }
void SceneObject::setLocalRotation(float degrees) { local_.rotation = degrees; }
void SceneObject::setLocalScale(Vec2 s) { local_.scale = s; }

Transform2D SceneObject::world() const {
    return parent_ ? parent_->world().combine(local_) : local_;
}

void SceneObject::setPosition(Vec2 worldPosition) {
    setLocalPosition(parent_ ? parent_->world().invert(worldPosition) : worldPosition);
}

void SceneObject::setRotation(float worldDegrees) {
    setLocalRotation(parent_ ? worldDegrees - parent_->world().rotation : worldDegrees);
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c, const FieldList& fields, std::string typeName) {
    // Taken before c is moved into the list and becomes null.
    Component& ref = *c;
    c->object_ = this;
    c->fields_ = &fields;
    c->typeName_ = std::move(typeName);
    components_.push_back(std::move(c));
    if (inScene_ && !destroyed()) {
        engine_->componentAttached(ref);
        if (auto* b = dynamic_cast<SceneBehaviour*>(&ref); b && activeInHierarchy_) engine_->objectBecameActive(*this);
    }
    return ref;
}

void SceneObject::remove(Component& c) {
    if (c.object_ != this || c.removed()) return;
    c.life_->alive = false;
    c.refreshLive();
    if (c.attached_) engine_->componentDetached(c);
    engine_->sweepRemoved(*this);
}

std::string SceneObject::typeNameOf(const std::type_info& t) const { return engine_->types().nameOf(t); }

void SceneObject::markDestroyed() {
    // A second call on the same object stops here, so its components are not detached twice.
    if (!life_->alive) return;
    life_->alive = false;
    for (auto& c : components_) {
        c->life_->alive = false;
        c->refreshLive();
        if (c->attached_) engine_->componentDetached(*c);
    }
    for (auto& ch : children_) ch->markDestroyed();
}

}  // namespace qf
