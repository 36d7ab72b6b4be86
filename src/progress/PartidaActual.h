#pragma once
// State of the attempt at the level being played. Never saved; survives scene loads.

#include <cstdint>
#include "progress/StartingValues.h"

namespace qf {

class PartidaActual {
public:
    static inline std::int32_t estrellasTomada = 0;
    static inline bool perdio = false;
    static inline bool gano = false;
    static inline bool cortoSoga = false;
    static inline std::int32_t ganadosParaEvaluar = 13;
    static inline const StartingValues starting_{estrellasTomada, perdio, gano, cortoSoga, ganadosParaEvaluar};
};

}  // namespace qf
