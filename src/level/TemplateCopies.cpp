/*
 * Places template copies and mutes those whose template name is on a shared list of silences. Each
 * entry counts only while its owner lives, so nothing has to be called to lift it.
 */
#include "level/TemplateCopies.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace qf {

namespace {
void disableSources(SceneObject& o) {
    for (auto* s : o.getAll<AudioSource>()) s->setEnabled(false);
    for (size_t i = 0; i < o.childCount(); ++i) disableSources(*o.child(i));
}
}  // namespace

void TemplateCopies::silence(const TemplateRef& tmpl, const SceneObject& owner) {
    if (tmpl.empty()) return;
    // Entries of dead owners are dropped here, which keeps the static list from growing level
    // after level.
    std::erase_if(silences_, [](const Silence& s) { return !s.owner; });
    silences_.push_back({tmpl.name, owner.handle()});
}

bool TemplateCopies::silenced(const TemplateRef& tmpl) {
    return std::any_of(silences_.begin(), silences_.end(),
                       [&](const Silence& s) { return s.owner && s.name == tmpl.name; });
}

SceneObject* TemplateCopies::place(Engine& engine, const TemplateRef& tmpl, Vec2 worldPosition) {
    if (tmpl.empty()) return nullptr;
    const bool silent = silenced(tmpl);
    // Captured by value: the copy is muted according to the silences in force when `place` was
    // called.
    return engine.instantiate(tmpl, worldPosition, [silent](SceneObject& copy) {
        copy.setLocalRotation(0);
        if (silent) disableSources(copy);
    });
}

}  // namespace qf
