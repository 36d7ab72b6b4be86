// The one registry of component and behaviour types that scene files may name. The engine adds its
// own components; app/BehaviourList.cpp adds every game behaviour, one line each.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace qf {

class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        const FieldList* fields;
    };

    template <class T>
    void add(const std::string& name) {
        entries_[name] = Entry{name, [] { return std::unique_ptr<Component>(new T()); }, &T::fieldList()};
        names_[std::type_index(typeid(T))] = name;
    }
    const Entry* find(const std::string& name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }
    // The registered name of a type, or its C++ name when it was never registered.
    std::string nameOf(const std::type_info& t) const {
        auto it = names_.find(std::type_index(t));
        return it == names_.end() ? t.name() : it->second;
    }
    const std::map<std::string, Entry>& entries() const { return entries_; }

    // The game's static state (controllers, level state), shown by the state dump under `name`.
    void addStatic(const std::string& name, FieldList fields) { statics_[name] = std::move(fields); }
    const std::map<std::string, FieldList>& statics() const { return statics_; }

private:
    std::map<std::string, Entry> entries_;
    std::unordered_map<std::type_index, std::string> names_;
    std::map<std::string, FieldList> statics_;
};

}  // namespace qf
