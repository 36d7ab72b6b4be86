#pragma once
// Value shared by the portals of a level.

#include <cstdint>
#include "progress/StartingValues.h"

namespace qf {

class DatosEstaticos {
public:
    // Number of the portal pair that has just moved the player body; 0 when none.
    static inline std::int32_t circuloDesaparecio = 0;
    static inline const StartingValues starting_{circuloDesaparecio};
};

}  // namespace qf
