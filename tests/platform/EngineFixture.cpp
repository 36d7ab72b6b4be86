#include "EngineFixture.h"

#include "platform/physics/Collider.h"

namespace qf::test {

void Recorder::onZoneEnter(Collider& other) { log().push_back(name() + ".zoneEnter:" + other.object().name()); }
void Recorder::onZoneStay(Collider& other) { log().push_back(name() + ".zoneStay:" + other.object().name()); }

}  // namespace qf::test
