/*
 * Hides the lock parts of a world button when its world counts as open. The check runs at start,
 * and again in the frame where the shared reward fields of ADSAndroidVideoBoni name this world;
 * that frame also lowers the flag and plays the sound.
 */
#include "menus/StatusMundo.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "menus/UnlockSound.h"
#include "progress/MundoPorId.h"
#include "progress/SaveLoad.h"

namespace qf {

const FieldList& StatusMundo::fieldList() {
    static const FieldList f = {field("estrellasRequerida", &StatusMundo::estrellasRequerida),
                                field("candado", &StatusMundo::candado),
                                field("panelBloqueo", &StatusMundo::panelBloqueo),
                                field("idMundo", &StatusMundo::idMundo)};
    return f;
}

void StatusMundo::onCreate() { audioDesbloqueo = find(UnlockSound::kObjectName); }

void StatusMundo::onStart() { CargarEstatus(); }

void StatusMundo::CargarEstatus() {
    // Opening by stars is not written: the test is made anew on every visit.
    bool abierto = SaveLoad::getCantidadEstrellas() >= estrellasRequerida;
    // The saved entry matters only when the stars fall short; an id without an entry stays locked.
    if (!abierto)
        if (const MundoBase* mundo = mundoPorId(SaveLoad::partida, idMundo)) abierto = mundo->desbloqueado;
    if (!abierto) return;
    if (candado) candado->setActive(false);
    if (panelBloqueo) panelBloqueo->setActive(false);
}

void StatusMundo::onFrame() {
    if (idMundo != ADSAndroidVideoBoni::mundoDesbloqueo || !ADSAndroidVideoBoni::desbloquioMundo) return;
    CargarEstatus();
    // Lowering the flag is enough to end the request, since the test above needs both it and the
    // id.
    ADSAndroidVideoBoni::desbloquioMundo = false;
    UnlockSound::play(audioDesbloqueo.get());
}

}  // namespace qf
