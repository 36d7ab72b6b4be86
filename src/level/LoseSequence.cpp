/*
 * Holds the steps of losing, in calling order: explode, placeBackdrop, reload. The first two
 * refuse once PartidaActual::gano is set, so a caller goes on only when they return true; reload
 * itself checks nothing.
 */
#include "level/LoseSequence.h"

#include "ads/InterticialADS.h"
#include "level/TemplateCopies.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"
#include "progress/PartidaActual.h"

namespace qf {

bool LoseSequence::explode(SceneBehaviour& by, SceneObject& other, const TemplateRef& explosion) {
    if (other.name() != "Player" || PartidaActual::gano) return false;
    // The position is read before the body is destroyed, so the explosion appears where it was.
    TemplateCopies::place(by.engine(), explosion, other.position());
    by.engine().destroy(other);
    return true;
}

bool LoseSequence::placeBackdrop(Engine& engine, const TemplateRef& backdrop) {
    if (PartidaActual::gano) return false;
    PartidaActual::perdio = true;
    TemplateCopies::place(engine, backdrop, {0, 0});
    // The reload follows a second later.
    engine.prepareScene(engine.sceneName());
    return true;
}

void LoseSequence::reload(Engine& engine, bool counts) {
    if (counts) InterticialADS::MostrarAnuncio();
    engine.requestScene(engine.sceneName());
}

}  // namespace qf
