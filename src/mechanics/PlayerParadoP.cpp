/*
 * Four empty hook bodies: starting, frames and contacts change nothing here.
 */
#include "mechanics/PlayerParadoP.h"

namespace qf {

void PlayerParadoP::onStart() {}
void PlayerParadoP::onFrame() {}
void PlayerParadoP::onContactBegin(const Contact&) {}
void PlayerParadoP::onContactEnd(const Contact&) {}

}  // namespace qf
