// Copies of the lose templates (explosion, lose backdrop). A lose zone created while sound is off
// silences its templates: every copy of them made while that lose zone's scene lives carries its
// audio sources disabled, whoever makes it (hazards and flat items share the lose zone's
// templates). The silence ends with the scene, so switching sound back on takes effect at the
// next level.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "progress/StartingValues.h"

namespace qf {

class Engine;
class SceneObject;

class TemplateCopies {
public:
    // Copies of `tmpl` are silent while `owner` lives.
    static void silence(const TemplateRef& tmpl, const SceneObject& owner);
    static bool silenced(const TemplateRef& tmpl);
    // A copy at a world position, unrotated, at the scene root; nullptr if the template does not
    // build (the engine reports it).
    static SceneObject* place(Engine& engine, const TemplateRef& tmpl, Vec2 worldPosition);

private:
    struct Silence {
        std::string name;
        Handle<SceneObject> owner;
    };
    static inline std::vector<Silence> silences_;
    static inline const StartingValues starting_{silences_};
};

}  // namespace qf
