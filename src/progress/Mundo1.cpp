#include "progress/Mundo1.h"

namespace {

// Built once: every new world copies it.
const std::vector<::Niveles>& tabla() {
    static const std::vector<::Niveles> niveles = ::Niveles::tablaMundo(1, 'A');
    return niveles;
}

}  // namespace

Mundo1::Mundo1()
    : idMundo(1), Nombre("Word Space"), desbloqueado(false), EstrellasRequeridad(100),
      Niveles(tabla()) {}
