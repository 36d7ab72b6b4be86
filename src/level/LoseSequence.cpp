#include "level/LoseSequence.h"

#include "ads/InterticialADS.h"
#include "level/TemplateCopies.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"
#include "progress/PartidaActual.h"

namespace qf {

bool LoseSequence::explode(SceneBehaviour& by, SceneObject& other, const TemplateRef& explosion) {
    if (other.name() != "Player") return false;
    TemplateCopies::place(by.engine(), explosion, other.position());
    by.engine().destroy(other);
    return true;
}

void LoseSequence::placeBackdrop(Engine& engine, const TemplateRef& backdrop) {
    PartidaActual::perdio = true;
    TemplateCopies::place(engine, backdrop, {0, 0});
}

void LoseSequence::reload(Engine& engine, bool counts) {
    if (counts) InterticialADS::MostrarAnuncio();
    engine.requestScene(engine.sceneName());
}

}  // namespace qf
