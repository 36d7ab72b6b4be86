// Builds scene objects from scene files (assets/scenes/NAME.json) and templates
// (assets/templates/NAME.json), validating them against the type registry's field tables, and
// writes the state dump with the same tables.
//
// A scene file:  {"objects": [OBJECT, ...]}
// A template:    OBJECT
// OBJECT:        {"name": "Floor", "tag": "", "active": true, "position": [x, y], "z": 0,
//                 "rotation": 0, "scale": [sx, sy],
//                 "components": [{"type": "BoxCollider", "size": [20, 1]}, ...],
//                 "behaviours": [{"type": "Estrella", "field": value, ...}],
//                 "children": [OBJECT, ...]}
//                or {"template": "Rope", ...} for a copy of a template: the keys given override
//                the template's root (name, tag, active, placement), components and behaviours of
//                a type the root has override that component's fields, others are added; a child
//                named like one of the template's children overrides it the same way (its keys,
//                components and children), other children are appended.
// Components and behaviours take "enabled": false to start disabled. Object references are paths:
// in a scene file from the scene root ("Rope/Link3"), in a template from the template's root
// ("." for the root itself, "Link3" for a child).
// Numbers must stay finite as floats; position, z and rotation lie within 1e6 of 0, scale above 0
// and up to 1e6; fields that the physics engine needs positive (sizes, radii, masses) or not
// negative (densities, dampings) say so in their tables (FieldRange), with an upper bound for those
// the physics engine reads (bounds::kLength for sizes, offsets and points, and so on); a collider's
// shape reaches at most bounds::kLength from its body's origin; a hinge joint never joins its own
// body; a scene holds at most 2000 objects, children and template copies included. Anything else
// is refused with the file, the object and the field.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qf {

class Engine;
class SceneObject;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    // A loader for another thread that shares the parsed templates of `sharingTemplates` (each
    // template file is read and parsed once for both).
    SceneLoader(Engine& engine, const SceneLoader& sharingTemplates);
    ~SceneLoader();

    // Plain identifiers only (letters, digits, underscore), checked before any path is built.
    static bool validName(const std::string& name);

    // Builds the objects of a scene, detached from the running one. Returns the error, if any,
    // naming the file, the object path and the field.
    std::optional<std::string> buildScene(const std::string& name, std::vector<std::unique_ptr<SceneObject>>& roots);
    // The same from scene text (tests); `label` names it in errors.
    std::optional<std::string> buildSceneText(const std::string& text, const std::string& label,
                                              std::vector<std::unique_ptr<SceneObject>>& roots);
    // A copy of a template, detached; nullptr with `error` set when it does not build.
    std::unique_ptr<SceneObject> buildTemplate(const std::string& name, std::string* error);

    // The scene objects and the registered static state as JSON.
    std::string dumpState() const;

private:
    struct Templates;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qf
