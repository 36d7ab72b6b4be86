// Handles: what queued work (timers, physics events, deferred destruction) holds instead of a raw
// pointer. A handle to a destroyed object or component resolves to nothing.
#pragma once

#include <memory>
#include <type_traits>

namespace qf {

class SceneObject;
class Component;

// Shared between an object (or component) and every handle to it; cleared when it is destroyed.
struct Lifeline {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(std::shared_ptr<Lifeline> life) : life_(std::move(life)) {}

    T* get() const {
        if (!life_ || !life_->alive) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(life_->component);
        else
            return static_cast<T*>(life_->object);
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    const Lifeline* key() const { return life_.get(); }

    template <class U>
    Handle<U> as() const { return Handle<U>(life_); }

private:
    std::shared_ptr<Lifeline> life_;
};

}  // namespace qf
