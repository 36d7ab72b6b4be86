#pragma once
// The player's progress: the three worlds and the chosen character. Root of the progress file.

#include <cstdint>

#include "progress/Mundo1.h"
#include "progress/Mundo2.h"
#include "progress/Mundo3.h"

namespace qf {

class Partida {
public:
    // Saved but never read: the star total is always summed from the levels.
    std::int32_t EstrellasTomadas = 0;
    Mundo1 mundo1;
    Mundo2 mundo2;
    Mundo3 mundo3;
    std::int32_t player = 1;

    bool operator==(const Partida&) const = default;
};

}  // namespace qf
