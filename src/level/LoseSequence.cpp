#include "level/LoseSequence.h"

#include "ads/InterticialADS.h"
#include "level/TemplateCopies.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"
#include "progress/PartidaActual.h"

namespace qf {

bool LoseSequence::explode(qf::SceneBehaviour& by, qf::SceneObject& other, const qf::TemplateRef& explosion) {
    if (other.name() != "Player") return false;
    TemplateCopies::place(by.engine(), explosion, other.position());
    by.engine().destroy(other);
    return true;
}

void LoseSequence::placeBackdrop(qf::Engine& engine, const qf::TemplateRef& backdrop) {
    PartidaActual::perdio = true;
    TemplateCopies::place(engine, backdrop, {0, 0});
}

void LoseSequence::reload(qf::Engine& engine, bool counts) {
    if (counts) InterticialADS::MostrarAnuncio();
    engine.requestScene(engine.sceneName());
}

}  // namespace qf
