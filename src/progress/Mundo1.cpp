#include "progress/Mundo1.h"

Mundo1::Mundo1()
    : idMundo(1), Nombre("Word Space"), desbloqueado(false), EstrellasRequeridad(100),
      Niveles(::Niveles::tablaMundo(1, 'A')) {}
