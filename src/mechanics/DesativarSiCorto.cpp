/*
 * Polls the shared cortoSoga flag each frame and deactivates its object when set.
 */
#include "mechanics/DesativarSiCorto.h"

#include "progress/PartidaActual.h"

namespace qf {

void DesativarSiCorto::onFrame() {
    if (PartidaActual::cortoSoga) object().setActive(false);
}

}  // namespace qf
