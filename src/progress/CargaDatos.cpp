#include "progress/CargaDatos.h"

#include "progress/SaveLoad.h"

void CargaDatos::onCreate() {
    SaveLoad::Load();
    SaveLoad::LoadConfigGeneral();
    // Then, in this order, as their controllers arrive: the word table, the advertising SDK with
    // its first rewarded video, the first interstitial.
}
