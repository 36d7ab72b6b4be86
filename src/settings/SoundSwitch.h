// The sound switch of the settings (ConfigGeneral::sonido) as the level pieces apply it to their
// audio sources: each call does nothing to a missing source.
#pragma once

namespace qf {

class AudioSource;

class SoundSwitch {
public:
    static bool on();
    // Plays the source from its start while sound is on.
    static void play(AudioSource* source);
    // Plays it while sound is on and it is not playing already.
    static void playIfIdle(AudioSource* source);
    // Enables a source that sounds by itself when it becomes live, only while sound is on.
    static void enableIfOn(AudioSource* source);
    // Disables the source for the rest of the scene while sound is off.
    static void disableIfOff(AudioSource* source);
};

}  // namespace qf
