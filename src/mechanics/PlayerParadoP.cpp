#include "mechanics/PlayerParadoP.h"

namespace qf {

void PlayerParadoP::onStart() {}
void PlayerParadoP::onFrame() {}
void PlayerParadoP::onContactBegin(const qf::Contact&) {}
void PlayerParadoP::onContactEnd(const qf::Contact&) {}

}  // namespace qf
