#include "settings/SoundSwitch.h"

#include "platform/audio/AudioSource.h"
#include "progress/SaveLoad.h"

namespace qf {

bool SoundSwitch::on() { return SaveLoad::configGeneral.sonido; }

void SoundSwitch::play(qf::AudioSource* source) {
    if (source && on()) source->play();
}

void SoundSwitch::playIfIdle(qf::AudioSource* source) {
    if (source && !source->isPlaying()) play(source);
}

void SoundSwitch::enableIfOn(qf::AudioSource* source) {
    if (source && on()) source->setEnabled(true);
}

void SoundSwitch::disableIfOff(qf::AudioSource* source) {
    if (source && !on()) source->setEnabled(false);
}

}  // namespace qf
