/*
 * Puts the saved sound setting between callers and their audio sources, reading it afresh at each
 * call.
 */
#include "settings/SoundSwitch.h"

#include "platform/audio/AudioSource.h"
#include "progress/SaveLoad.h"

namespace qf {

bool SoundSwitch::on() { return SaveLoad::configGeneral.sonido; }

void SoundSwitch::play(AudioSource* source) {
    if (source && on()) source->play();
}

void SoundSwitch::playIfIdle(AudioSource* source) {
    if (source && !source->isPlaying()) play(source);
}

void SoundSwitch::enableIfOn(AudioSource* source) {
    if (source && on()) source->setEnabled(true);
}

// Leaves the source alone while sound is on; it does not enable it again.
void SoundSwitch::disableIfOff(AudioSource* source) {
    if (source && !on()) source->setEnabled(false);
}

}  // namespace qf
