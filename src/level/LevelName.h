// A level scene's name taken apart: its world letter and its level number ("B7": 'B', 7). Only
// names the worlds have are levels: "A", "B" or "C" followed by 1 to 25 in decimal.
#pragma once

#include <optional>
#include <string>

namespace qf {

class LevelName {
public:
    static constexpr int kLevelsPerWorld = 25;

    char letra = 'A';
    int numero = 1;

    // Nothing for any other name ("Mundos", "A0", "A26", "D3", "A1x", "").
    static std::optional<LevelName> parse(const std::string& scene);
    // The world's number, 1 to 3.
    int mundo() const { return letra - 'A' + 1; }
};

}  // namespace qf
