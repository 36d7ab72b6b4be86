/*
 * Each star adds to a count shared through `PartidaActual`, and the new total selects which bar
 * star turns opaque white.
 */
#include "level/EstrellaManejador.h"

#include "platform/physics/Collider.h"
#include "platform/render/Visual.h"
#include "progress/PartidaActual.h"
#include "settings/SoundSwitch.h"

namespace qf {

const FieldList& EstrellaManejador::fieldList() {
    static const FieldList f = {field("estrella1", &EstrellaManejador::estrella1),
                                    field("estrella2", &EstrellaManejador::estrella2),
                                    field("estrella3", &EstrellaManejador::estrella3),
                                    field("audioB", &EstrellaManejador::audioB)};
    return f;
}

// Every star resets the shared count on creation, so creating one mid-level would lose the stars
// already taken.
void EstrellaManejador::onCreate() { PartidaActual::estrellasTomada = 0; }

void EstrellaManejador::onZoneEnter(Collider& other) {
    if (other.object().name() != "Player") return;
    SoundSwitch::play(audioB.get());
    // Counting comes before the switch, so the first pickup matches case 1.
    ++PartidaActual::estrellasTomada;
    destroy(object());
    SceneObject* bar = nullptr;
    switch (PartidaActual::estrellasTomada) {
        case 1: bar = estrella1.get(); break;
        case 2: bar = estrella2.get(); break;
        case 3: bar = estrella3.get(); break;
        // A fourth pickup still counts but lights nothing.
        default: return;
    }
    if (auto* image = bar ? bar->get<Visual>() : nullptr) image->color = {1, 1, 1, 1};
}

}  // namespace qf
