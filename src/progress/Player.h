#pragma once
// One playable character and the star total that opens it.

#include <cstdint>

namespace qf {

class Player {
public:
    std::int32_t id = 1;
    std::int32_t cantidadEstrella = 0;
    bool desbloqueado = false;

    Player() = default;
    Player(std::int32_t id, std::int32_t cantidadEstrella, bool desbloqueado)
        : id(id), cantidadEstrella(cantidadEstrella), desbloqueado(desbloqueado) {}

    // Open to a player with `estrellas` stars: enough of them, or opened by a video.
    bool abiertoCon(std::int32_t estrellas) const { return estrellas >= cantidadEstrella || desbloqueado; }

    bool operator==(const Player&) const = default;
};

}  // namespace qf
