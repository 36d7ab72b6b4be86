#include "mechanics/SonarPlayer.h"

#include "platform/audio/AudioSource.h"
#include "settings/SoundSwitch.h"

namespace qf {

void SonarPlayer::onContactBegin(const Contact& contact) {
    if (!contact.other || contact.other->name() != "Player") return;
    // No check whether it still sounds: each bump starts it again.
    SoundSwitch::play(object().get<AudioSource>());
}

}  // namespace qf
