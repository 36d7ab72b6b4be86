// The word table of the device language, held for the whole process. Filled once before the first
// scene and again by the boot; a load that fails keeps the table there was.
#pragma once

#include <optional>

#include "settings/Idioma.h"
#include "progress/StartingValues.h"

namespace qf {

class Config {
public:
    // Absent until a load succeeds.
    static inline std::optional<Idioma> idioma;
    static inline const StartingValues starting_{idioma};

    // Spanish devices read "Idiomas/espanol", all others (and an unknown language) "Idiomas/ingles".
    static void Load();
};

}  // namespace qf
