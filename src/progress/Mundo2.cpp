#include "progress/Mundo2.h"

namespace {

// Built once: every new world copies it.
const std::vector<::Niveles>& tabla() {
    static const std::vector<::Niveles> niveles = ::Niveles::tablaMundo(2, 'B');
    return niveles;
}

}  // namespace

Mundo2::Mundo2()
    : idMundo(2), Nombre("Snow World"), desbloqueado(false), EstrellasRequeridad(55),
      Niveles(tabla()) {}
