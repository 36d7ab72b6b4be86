#include "progress/Mundo3.h"

Mundo3::Mundo3()
    : idMundo(3), Nombre("Word Space"), desbloqueado(true), EstrellasRequeridad(100),
      Niveles(::Niveles::tablaMundo(3, 'C')) {}
