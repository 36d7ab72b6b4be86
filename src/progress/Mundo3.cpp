#include "progress/Mundo3.h"

namespace {

// Built once: every new world copies it.
const std::vector<::Niveles>& tabla() {
    static const std::vector<::Niveles> niveles = ::Niveles::tablaMundo(3, 'C');
    return niveles;
}

}  // namespace

Mundo3::Mundo3()
    : idMundo(3), Nombre("Word Space"), desbloqueado(true), EstrellasRequeridad(100),
      Niveles(tabla()) {}
