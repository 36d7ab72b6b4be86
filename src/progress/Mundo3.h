#pragma once
// World 3 of the progress: its own type because the save file names each world's class.

#include <cstdint>
#include <string>
#include <vector>

#include "progress/Niveles.h"

class Mundo3 {
public:
    std::int32_t idMundo;
    std::string Nombre;
    bool desbloqueado;
    std::int32_t EstrellasRequeridad;
    std::vector<::Niveles> Niveles;

    Mundo3();

    bool operator==(const Mundo3&) const = default;
};
