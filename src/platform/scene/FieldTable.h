// Field tables: each component or behaviour type lists its public fields once, by name, and the
// scene loader, the state dump and any inspector all read that one list.
//
//   const qf::FieldList& Estrella::fieldList() {
//       static const qf::FieldList f = {qf::field("valor", &Estrella::valor)};
//       return f;
//   }
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace qf {

enum class FieldKind {
    Bool, Int, Float, String, Vec2, Color,
    Material,      // PhysicsMaterial: {"friction": f, "bounce": b}
    Enum,          // an enum class with int values; names listed in FieldInfo::enumNames
    Object,        // ObjectRef
    ComponentRef,  // Ref<SomeComponent>: resolved to the component of that type on the named object
    Template,      // TemplateRef
    Vec2List, FloatList, IntList, StringList, ObjectList,
};

// The numbers a scene may give a Float, Vec2 or FloatList field (each component of a Vec2), beyond
// being finite floats: a size, radius or mass of 0 or less would be a shape or body the physics
// engine cannot build.
enum class FieldRange { Any, Positive, NotNegative };

// Upper bounds of the numbers a scene hands the physics engine, each far beyond any level (about 26
// by 15 units) yet within what the engine is tuned for (moving shapes of 0.1 to 10 units, static
// ones up to 50); past them its mass and inertia sums lose their precision and it aborts.
namespace bounds {
inline constexpr float kLength = 100;     // sizes, radii, offsets, points, anchors; a shape's reach from its body
inline constexpr float kDensity = 10000;  // kg per square unit
inline constexpr float kMass = 1e6f;      // kg
inline constexpr float kImpulse = 1e6f;   // forces and impulses, N or N s
}  // namespace bounds

struct FieldInfo {
    std::string name;
    FieldKind kind;
    // Address of the field inside `owner` (a component of the declaring type; ignored for statics).
    std::function<void*(Component* owner)> address;
    std::vector<std::string> enumNames;
    // ComponentRef only: binds the reference to the matching component of `target`; false if it has none.
    std::function<bool(void* field, SceneObject* target)> bind;
    std::string componentType;  // ComponentRef only, for messages
    std::function<Component*(void* field)> peek;  // ComponentRef only: the component referred to
    FieldRange range = FieldRange::Any;
    float limit = 0;  // when above 0, the largest magnitude allowed
};

using FieldList = std::vector<FieldInfo>;

template <class M>
struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<Vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldTraits<Color> { static constexpr FieldKind kind = FieldKind::Color; };
template <> struct FieldTraits<PhysicsMaterial> { static constexpr FieldKind kind = FieldKind::Material; };
template <> struct FieldTraits<ObjectRef> { static constexpr FieldKind kind = FieldKind::Object; };
template <> struct FieldTraits<TemplateRef> { static constexpr FieldKind kind = FieldKind::Template; };
template <> struct FieldTraits<std::vector<Vec2>> { static constexpr FieldKind kind = FieldKind::Vec2List; };
template <> struct FieldTraits<std::vector<float>> { static constexpr FieldKind kind = FieldKind::FloatList; };
template <> struct FieldTraits<std::vector<int>> { static constexpr FieldKind kind = FieldKind::IntList; };
template <> struct FieldTraits<std::vector<std::string>> { static constexpr FieldKind kind = FieldKind::StringList; };
template <> struct FieldTraits<std::vector<ObjectRef>> { static constexpr FieldKind kind = FieldKind::ObjectList; };
template <class C> struct FieldTraits<Ref<C>> { static constexpr FieldKind kind = FieldKind::ComponentRef; };

// A field of a component or behaviour type.
template <class T, class M>
FieldInfo field(const char* name, M T::*member) {
    FieldInfo f{name, FieldTraits<M>::kind, [member](Component* owner) -> void* {
                    return &(static_cast<T*>(owner)->*member);
                }, {}, {}, {}, {}};
    if constexpr (FieldTraits<M>::kind == FieldKind::ComponentRef) {
        using C = typename std::remove_cvref_t<decltype(std::declval<M>().handle.get())>;
        using Target = std::remove_pointer_t<C>;
        // Generic lambda: the body is compiled where SceneObject is complete.
        f.bind = [](void* fieldPtr, auto* target) {
            auto* c = target ? target->template get<Target>() : nullptr;
            if (!c) return false;
            *static_cast<M*>(fieldPtr) = c;
            return true;
        };
        if constexpr (requires { Target::kTypeName; }) f.componentType = Target::kTypeName;
        f.peek = [](void* fieldPtr) -> Component* { return static_cast<M*>(fieldPtr)->get(); };
    }
    return f;
}

// A field whose numbers must lie in range, and up to `limit` in magnitude when one is given:
// ranged(FieldRange::Positive, field("radius", ...), bounds::kLength).
inline FieldInfo ranged(FieldRange range, FieldInfo f, float limit = 0) {
    f.range = range;
    f.limit = limit;
    return f;
}

// An enum class field with its names in value order (0, 1, 2, ...).
template <class T, class E>
FieldInfo enumField(const char* name, E T::*member, std::vector<std::string> names) {
    static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int));
    return FieldInfo{name, FieldKind::Enum, [member](Component* owner) -> void* {
                         return &(static_cast<T*>(owner)->*member);
                     }, std::move(names), {}, {}, {}};
}

// A static variable of the game's state, for the state dump.
template <class M>
FieldInfo staticField(const char* name, M* variable) {
    return FieldInfo{name, FieldTraits<M>::kind, [variable](Component*) -> void* { return variable; }, {}, {}, {}, {}};
}

}  // namespace qf
