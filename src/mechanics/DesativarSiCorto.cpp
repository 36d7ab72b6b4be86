#include "mechanics/DesativarSiCorto.h"

#include "progress/PartidaActual.h"

void DesativarSiCorto::onFrame() {
    if (PartidaActual::cortoSoga) object().setActive(false);
}
