// The two music objects that outlive their scenes: the menu music "MusicaPrincipal" and the level
// music "MusicaJugando", each a copy of a template whose audio source starts by itself.
#pragma once

#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

namespace qf {

class Engine;
class SceneObject;

class MusicObjects {
public:
    static constexpr const char* kMenu = "MusicaPrincipal";
    static constexpr const char* kLevel = "MusicaJugando";

    // A copy of `music` at `position`, named `name`, kept across scene loads; nullptr when the
    // template is unset or missing.
    static SceneObject* create(Engine& engine, const TemplateRef& music, Vec2 position, const char* name);

    // What a scene's music loader does: finds both music objects, destroys the `other` kind and
    // its own kind when that was made from another template than `music` (another world's tune),
    // and, when its own kind is not running and music is on, starts it from `music`.
    static void load(Engine& engine, const TemplateRef& music, Vec2 position, const char* own, const char* other,
                     ObjectRef& ownFound, ObjectRef& otherFound);
};

}  // namespace qf
