// References held in scene data: to another scene object or to a component on it (by the object's
// path in the scene), and to a template (by name). Resolved by the loader after the whole scene is built.
#pragma once

#include <string>

#include "platform/scene/Handle.h"

namespace qf {

template <class T>
struct Ref {
    std::string path;  // as written in the scene data; empty for none
    Handle<T> handle;

    T* get() const { return handle.get(); }
    T* operator->() const { return handle.get(); }
    explicit operator bool() const { return handle.get() != nullptr; }
    Ref& operator=(T* target) {
        handle = target ? Handle<T>(lifelineOf(target)) : Handle<T>();
        return *this;
    }

private:
    template <class U>
    static std::shared_ptr<Lifeline> lifelineOf(U* target) { return target->lifeline(); }
};

using ObjectRef = Ref<SceneObject>;

struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace qf
