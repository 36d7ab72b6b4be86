#pragma once
// Fields shared by the three world records. Only the C++ types share it: each save file names
// the world's own class, Mundo1, Mundo2 or Mundo3.

#include <cstdint>
#include <string>
#include <vector>

#include "progress/Niveles.h"

namespace qf {

class MundoBase {
public:
    std::int32_t idMundo;
    std::string Nombre;
    bool desbloqueado;
    std::int32_t EstrellasRequeridad;
    std::vector<qf::Niveles> Niveles;

    bool operator==(const MundoBase&) const = default;

protected:
    // The world's default table: its 25 levels with scene names letter + number.
    MundoBase(std::int32_t idMundo, std::string nombre, bool desbloqueado, std::int32_t estrellasRequeridad,
              char letra)
        : idMundo(idMundo),
          Nombre(std::move(nombre)),
          desbloqueado(desbloqueado),
          EstrellasRequeridad(estrellasRequeridad),
          Niveles(qf::Niveles::tablaMundo(idMundo, letra)) {}
};

}  // namespace qf
