/*
 * Entering the zone explodes the body and starts two chained delayed calls, the backdrop and then
 * the reload. The zone also prepares the attempt when it is created, clearing the lost flag and
 * silencing templates if needed.
 */
#include "level/Perder.h"

#include "level/LoseSequence.h"
#include "level/TemplateCopies.h"
#include "platform/physics/Collider.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& Perder::fieldList() {
    static const FieldList f = {field("FondoPerder", &Perder::FondoPerder),
                                    field("Esplocion", &Perder::Esplocion)};
    return f;
}

void Perder::onCreate() {
    // The flag is static and outlives the scene, so a reloaded level would otherwise begin as
    // lost.
    PartidaActual::perdio = false;
    if (!SoundSwitch::on()) {
        // This object is the owner, so the silence lasts as long as the zone does.
        TemplateCopies::silence(Esplocion, object());
        TemplateCopies::silence(FondoPerder, object());
    }
}

void Perder::onZoneEnter(Collider& other) {
    if (!LoseSequence::explode(*this, other.object(), Esplocion)) return;
    invoke("AsignarFondoBlanco", 0.5f, [this] { AsignarFondoBlanco(); });
}

void Perder::AsignarFondoBlanco() {
    LoseSequence::placeBackdrop(engine(), FondoPerder);
    invoke("Perdio", 1.0f, [this] { Perdio(); });
}

void Perder::Perdio() { LoseSequence::reload(engine(), true); }

}  // namespace qf
