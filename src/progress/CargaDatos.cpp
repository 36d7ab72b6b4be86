#include "progress/CargaDatos.h"

#include "ads/InterticialADS.h"
#include "progress/SaveLoad.h"

void CargaDatos::onCreate() {
    SaveLoad::Load();
    SaveLoad::LoadConfigGeneral();
    // The word table, then the advertising SDK with its first rewarded video, go here as their
    // controllers arrive.
    InterticialADS::RequestInterstitial();
}
