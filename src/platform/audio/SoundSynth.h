// Turns a sound description into samples: one oscillator and envelope per note, mixed.
#pragma once

#include <vector>

#include "platform/audio/SoundBank.h"

namespace qf {

// Mono samples in -1..1, exactly framesIn(clip.length, sampleRate) of them.
std::vector<float> synthesize(const SoundClip& clip, int sampleRate);

}  // namespace qf
