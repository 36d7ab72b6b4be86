#pragma once
// A player's progress and the places in its file where damage is made, for the salvage and
// recovery tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "progress/Partida.h"

namespace qf {

// Every level open with 1 to 3 stars, and a character chosen: a player far into the game.
inline Partida farAlong() {
    Partida p;
    p.player = 4;
    int i = 0;
    for (auto* niveles : {&p.mundo1.Niveles, &p.mundo2.Niveles, &p.mundo3.Niveles})
        for (Niveles& n : *niveles) n.desbloqueado = true, n.estrellas = 1 + i++ % 3;
    return p;
}

// The byte just after the first occurrence of text (a level's scene name: its open flag).
inline std::size_t after(const std::vector<std::uint8_t>& bytes, std::string_view text) {
    auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    EXPECT_NE(at, bytes.end()) << text;
    return std::size_t(at - bytes.begin()) + text.size();
}

}  // namespace qf
