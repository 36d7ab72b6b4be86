// A node of the scene: name, tag, active flag, parent and ordered children, transform, components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Math.h"

namespace qf {

class Engine;

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *engine_; }
    Handle<SceneObject> handle() const { return Handle<SceneObject>(life_); }
    std::shared_ptr<Lifeline> lifeline() const { return life_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // Path from the scene root, names joined by '/'.
    std::string path() const;
    // The template this object is the root of a copy of, empty for others.
    const std::string& templateName() const { return templateName_; }

    // Active flag of this object alone, and whether it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destruction was requested: the object is no longer found and no longer runs.
    bool destroyed() const { return !life_->alive; }

    // Hierarchy. Children keep their order; a child found by name may be inactive.
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    SceneObject* findChild(std::string_view name) const;
    // Moves this object under `parent` (nullptr: the scene root), keeping its world placement.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    void detach() { setParent(nullptr); }
    bool isAncestorOf(const SceneObject& other) const;

    // Transform relative to the parent.
    const Transform2D& local() const { return local_; }
    void setLocal(const Transform2D& t);
    void setLocalPosition(Vec2 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec2 s);
    float z() const { return z_; }
    void setZ(float z) { z_ = z; }
    // Depth in the world: the sum of the z of this object and its ancestors.
    float worldZ() const { return parent_ ? parent_->worldZ() + z_ : z_; }
    // Transform in the world.
    Transform2D world() const;
    Vec2 position() const { return world().position; }
    float rotation() const { return world().rotation; }
    void setPosition(Vec2 worldPosition);
    void setRotation(float worldDegrees);
    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }
    // The object's own x axis in the world, of length 1.
    Vec2 right() const { return rotate({1, 0}, rotation()); }

    // Components, in the order they were added. get() skips removed ones.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->removed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->removed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getInChildren() const;
    // Adds a component created in code. It joins the running scene at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        addComponent(std::move(c), T::fieldList(), typeNameOf(typeid(T)));
        return ref;
    }
    // Adds a component made by the type registry (the loader's path).
    Component& addComponent(std::unique_ptr<Component> c, const FieldList& fields, std::string typeName);
    // Removes a component: it stops at once and is swept at the end of the frame.
    void remove(Component& c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class SceneLoader;
    std::string typeNameOf(const std::type_info& t) const;
    void refreshActive(bool parentActive);
    void markDestroyed();

    Engine* engine_;
    std::string name_;
    std::string tag_;
    std::string templateName_;
    std::shared_ptr<Lifeline> life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inScene_ = false;  // attached to the running scene (the loader builds trees detached first)
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    Transform2D local_;
    float z_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->getInChildren<T>()) return t;
    return nullptr;
}

}  // namespace qf
