/*
 * Prepares the next scene before the timed wait that ends in its request.
 */
#include "level/CargarEscena.h"

#include "level/TransitionPanel.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& CargarEscena::fieldList() {
    static const FieldList f = {field("escena", &CargarEscena::escena),
                                    field("espera", &CargarEscena::espera)};
    return f;
}

void CargarEscena::onStart() {
    engine().prepareScene(escena);
    // Each number is the wait after its action: with espera 1, the cover comes at 1 s and the load
    // at 2 s.
    startSequence({{nullptr, espera},
                   {[this] { TransitionPanel::cover(find(TransitionPanel::kObjectName)); }, 1},
                   {[this] { engine().requestScene(escena); }, 0}});
}

}  // namespace qf
