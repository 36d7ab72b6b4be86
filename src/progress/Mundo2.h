#pragma once
// World 2 of the progress: its own type because the save file names each world's class.

#include <cstdint>
#include <string>
#include <vector>

#include "progress/Niveles.h"

class Mundo2 {
public:
    std::int32_t idMundo;
    std::string Nombre;
    bool desbloqueado;
    std::int32_t EstrellasRequeridad;
    std::vector<::Niveles> Niveles;

    Mundo2();

    bool operator==(const Mundo2&) const = default;
};
