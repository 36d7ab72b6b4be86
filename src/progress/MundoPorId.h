// A world record or a level entry of the progress by its number, as scenes and rewards give them;
// nullptr for a number outside the worlds or outside the world's list (a stored list may be
// shorter or longer than the default table).
#pragma once

#include <cstdint>

#include "progress/Partida.h"

namespace qf {

inline MundoBase* mundoPorId(Partida& partida, std::int32_t idMundo) {
    switch (idMundo) {
        case 1: return &partida.mundo1;
        case 2: return &partida.mundo2;
        case 3: return &partida.mundo3;
        default: return nullptr;
    }
}

inline Niveles* nivelPorId(Partida& partida, std::int32_t idMundo, std::int32_t nivel) {
    MundoBase* mundo = mundoPorId(partida, idMundo);
    if (!mundo || nivel < 1 || static_cast<size_t>(nivel) > mundo->Niveles.size()) return nullptr;
    return &mundo->Niveles[static_cast<size_t>(nivel - 1)];
}

}  // namespace qf
