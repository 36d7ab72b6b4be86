#pragma once
// Writes a saved record as one binary object graph, the bytes of its save file. The layout (record
// order, ids, shared strings, list capacities) is the one a .NET runtime reads as these classes.

#include <cstdint>
#include <vector>

#include "progress/ConfigGeneral.h"
#include "progress/Partida.h"
#include "progress/Players.h"

namespace qf {

std::vector<std::uint8_t> write(const Partida& root);
std::vector<std::uint8_t> write(const Players& root);
std::vector<std::uint8_t> write(const ConfigGeneral& root);

}  // namespace qf
