#include "settings/MusicObjects.h"

#include "platform/scene/Engine.h"
#include "progress/SaveLoad.h"

namespace qf {

SceneObject* MusicObjects::create(Engine& engine, const TemplateRef& music, Vec2 position, const char* name) {
    if (music.empty()) return nullptr;
    SceneObject* copy = engine.instantiate(music, position);
    if (!copy) return nullptr;
    copy->setName(name);
    copy->setRotation(0);
    engine.keepAcrossLoads(*copy);
    return copy;
}

void MusicObjects::load(Engine& engine, const TemplateRef& music, Vec2 position, const char* own, const char* other,
                        ObjectRef& ownFound, ObjectRef& otherFound) {
    ownFound = engine.find(own);
    otherFound = engine.find(other);
    if (otherFound) engine.destroy(*otherFound.get());
    // A level of another world has a tune of its own: the music of this kind made from another
    // template gives way to it, even with music off (the switch only keeps a new one from starting).
    if (ownFound && !music.empty() && ownFound->templateName() != music.name) {
        engine.destroy(*ownFound.get());
        ownFound = nullptr;
    }
    // A running music of this kind goes on without a restart.
    if (ownFound || !SaveLoad::configGeneral.musica) return;
    create(engine, music, position, own);
}

}  // namespace qf
