#pragma once
// The character roster. Root of the roster file.

#include <cstddef>
#include <cstdint>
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

    // The record of character `id`; nullptr for an id outside the roster (scene data, or a roster
    // file of another length).
    Player* porId(std::int32_t id) {
        return id >= 1 && static_cast<size_t>(id) <= Playes.size() ? &Playes[static_cast<size_t>(id - 1)] : nullptr;
    }

    bool operator==(const Players&) const = default;
};

}  // namespace qf
