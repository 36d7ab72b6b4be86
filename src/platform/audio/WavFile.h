// Writes samples as a WAV file (16-bit PCM, mono), the form the build bakes the game's sounds in
// and SDL2_mixer loads.
#pragma once

#include <string>
#include <vector>

namespace qf {

// `mono` in -1..1 at `sampleRate`. False with `error` (one line) when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& mono, int sampleRate, std::string& error);

}  // namespace qf
