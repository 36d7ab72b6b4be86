#include "level/TemplateCopies.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace qf {

namespace {
void disableSources(SceneObject& o) {
    for (auto* s : o.getAll<AudioSource>()) s->setEnabled(false);
    for (size_t i = 0; i < o.childCount(); ++i) disableSources(*o.child(i));
}
}  // namespace

void TemplateCopies::silence(const TemplateRef& tmpl, const SceneObject& owner) {
    if (tmpl.empty()) return;
    std::erase_if(silences_, [](const Silence& s) { return !s.owner; });
    silences_.push_back({tmpl.name, owner.handle()});
}

bool TemplateCopies::silenced(const TemplateRef& tmpl) {
    return std::any_of(silences_.begin(), silences_.end(),
                       [&](const Silence& s) { return s.owner && s.name == tmpl.name; });
}

SceneObject* TemplateCopies::place(Engine& engine, const TemplateRef& tmpl, Vec2 worldPosition) {
    if (tmpl.empty()) return nullptr;
    if (!silenced(tmpl)) {
        SceneObject* copy = engine.instantiate(tmpl, worldPosition);
        if (copy) copy->setRotation(0);
        return copy;
    }
    // A silent copy is built detached and its sources disabled before it joins the scene, so a
    // source that plays when it becomes live never starts.
    std::string error;
    auto built = engine.loader().buildTemplate(tmpl.name, &error);
    if (!built) {
        if (engine.onSceneError) engine.onSceneError(error);
        return nullptr;
    }
    SceneObject& copy = *built;
    disableSources(copy);
    copy.setLocalPosition(worldPosition);
    copy.setLocalRotation(0);
    engine.addRoot(std::move(built));
    // Re-derives the hierarchy's active flags at the root, as a placed copy gets them.
    const bool active = copy.activeSelf();
    copy.setActive(!active);
    copy.setActive(active);
    engine.registerLive(copy);
    return &copy;
}

}  // namespace qf
