// The word table of the device language, held for the whole process. Filled once before the first
// scene and again by the boot. Each word is the device language's, else the other language's, else
// empty (a label then keeps its scene's own text); a table file that does not read gets one line
// on standard error, once a process, naming the file and the fault. When neither file reads, the
// table there was stays.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "settings/Idioma.h"
#include "progress/StartingValues.h"

namespace qf {

class Config {
public:
    // Absent until a load succeeds.
    static inline std::optional<Idioma> idioma;
    // The faults already told: the boot reads the files again.
    static inline std::set<std::string> told;
    static inline const StartingValues starting_{idioma, told};

    // Spanish devices read "Idiomas/espanol" first, all others (and an unknown language)
    // "Idiomas/ingles"; the other file gives the words the first lacks.
    static void Load();
};

}  // namespace qf
