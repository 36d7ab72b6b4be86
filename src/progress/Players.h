#pragma once
// The character roster. Root of the roster file.

#include <vector>

#include "progress/Player.h"

namespace qf {

class Players {
public:
    // Characters have ids 1 to kCharacters, one entry each in the default roster.
    static constexpr int kCharacters = 6;

    // Spelled this way in every save file.
    std::vector<Player> Playes;

    Players();

    bool operator==(const Players&) const = default;
};

}  // namespace qf
