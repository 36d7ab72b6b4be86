// Base of everything attached to a scene object: the engine's components (bodies, colliders,
// sprites, audio sources, ...) and the game's behaviours.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/FieldTable.h"
#include "platform/scene/Handle.h"

namespace qf {

class Engine;
class SceneObject;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    // The registered type name, as written in scene files.
    const std::string& typeName() const { return typeName_; }
    // This type's field table (empty when the type declares none).
    const FieldList& fields() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Attached, not removed, enabled and on an object active in the hierarchy.
    bool isLive() const { return live_; }
    bool removed() const { return !life_->alive; }

    Handle<Component> handle() const { return Handle<Component>(life_); }
    template <class T>
    Handle<T> handleAs() const { return Handle<T>(life_); }
    std::shared_ptr<Lifeline> lifeline() const { return life_; }

    // Default field table of types that declare none.
    static const FieldList& fieldList();

    // Asked by the scene loader once a tree is built and its references resolved: empty, or
    // "field: why" for a value this component cannot work with.
    virtual std::string fieldProblem() const { return {}; }

protected:
    // The component is in a scene built ahead of its load (SceneAhead.h), on the builder's thread,
    // before it joins: work that needs only its own fields and the shipped files (reading and
    // parsing them), so that joining does not.
    virtual void onPrepare() {}
    // The component has joined the running scene: fields are set and references resolved.
    virtual void onAttach() {}
    // The component leaves the running scene (removed, or its object destroyed or swept).
    virtual void onDetach() {}
    // isLive() changed.
    virtual void onLiveChanged(bool /*live*/) {}
    // Components of a tree joining the scene attach in this order (bodies before the colliders and
    // joints that need them), then in tree order.
    virtual int attachOrder() const { return 3; }

private:
    friend class SceneObject;
    friend class SceneAhead;
    friend class Engine;
    friend class TypeRegistry;
    void refreshLive();

    SceneObject* object_ = nullptr;
    std::string typeName_;
    const FieldList* fields_ = nullptr;
    std::shared_ptr<Lifeline> life_;
    bool enabled_ = true;
    bool attached_ = false;
    bool live_ = false;
};

}  // namespace qf
