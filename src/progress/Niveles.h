#pragma once
// One level of a world: its number, its scene and what the player has reached in it.

#include <cstdint>
#include <string>
#include <vector>

namespace qf {

class Niveles {
public:
    std::int32_t idNivel = 0;
    std::int32_t idMundo = 0;
    std::string nombreEscena;
    bool desbloqueado = false;
    std::int32_t estrellas = 0;

    Niveles() = default;
    Niveles(std::int32_t idNivel, std::int32_t idMundo, std::string nombreEscena, bool desbloqueado,
            std::int32_t estrellas);

    // The 25 levels a world starts with: scene names letter + number, only level 1 open.
    static std::vector<Niveles> tablaMundo(std::int32_t idMundo, char letra);

    bool operator==(const Niveles&) const = default;
};

}  // namespace qf
