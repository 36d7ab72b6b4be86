#include "progress/Mundo2.h"

Mundo2::Mundo2()
    : idMundo(2), Nombre("Snow World"), desbloqueado(false), EstrellasRequeridad(55),
      Niveles(::Niveles::tablaMundo(2, 'B')) {}
