#include "mechanics/SonarPlayer.h"

#include "platform/audio/AudioSource.h"
#include "progress/SaveLoad.h"

namespace qf {

void SonarPlayer::onContactBegin(const qf::Contact& contact) {
    if (!contact.other || contact.other->name() != "Player" || !SaveLoad::configGeneral.sonido) return;
    // No check whether it still sounds: each bump starts it again.
    if (auto* source = object().get<qf::AudioSource>()) source->play();
}

}  // namespace qf
