#pragma once
// General settings: music, sound and the rate prompt. Root of the settings file.

#include <cstdint>

namespace qf {

class ConfigGeneral {
public:
    bool musica = true;
    bool sonido = true;
    std::int32_t vecesGanados = 0;
    bool calificoJuego = false;

    bool operator==(const ConfigGeneral&) const = default;
};

}  // namespace qf
