/*
 * Plays the click and asks the platform services to quit, without confirmation.
 */
#include "level/Salir.h"

#include "settings/ClickSound.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace qf {

void Salir::onTap() {
    ClickSound::findAndPlay(engine());
    engine().services().quit();
}

}  // namespace qf
