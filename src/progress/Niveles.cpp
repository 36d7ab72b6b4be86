/*
 * Builds level entries and the default table of a world, with the entries in level order.
 */
#include "progress/Niveles.h"

#include <utility>

namespace qf {

Niveles::Niveles(std::int32_t idNivel, std::int32_t idMundo, std::string nombreEscena, bool desbloqueado,
                 std::int32_t estrellas)
    : idNivel(idNivel),
      idMundo(idMundo),
      nombreEscena(std::move(nombreEscena)),
      desbloqueado(desbloqueado),
      estrellas(estrellas) {}

std::vector<Niveles> Niveles::tablaMundo(std::int32_t idMundo, char letra) {
    std::vector<Niveles> niveles;
    niveles.reserve(25);
    // With letter 'B', n = 1 gives "B1", open, and n = 25 gives "B25", closed, both with 0 stars.
    for (std::int32_t n = 1; n <= 25; ++n) niveles.emplace_back(n, idMundo, letra + std::to_string(n), n == 1, 0);
    return niveles;
}

}  // namespace qf
