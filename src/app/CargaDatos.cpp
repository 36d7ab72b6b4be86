/*
 * Loads the saved progress and settings, then starts both ad controllers.
 */
#include "app/CargaDatos.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "ads/InterticialADS.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace qf {

const FieldList& CargaDatos::fieldList() {
    static const FieldList f = {field("soloAlInicio", &CargaDatos::soloAlInicio)};
    return f;
}

void CargaDatos::onCreate() {
    if (soloAlInicio && booted_) return;
    // A full boot raises this too, so a level with soloAlInicio reached later keeps the records in
    // memory.
    booted_ = true;
    SaveLoad::Load();
    SaveLoad::LoadConfigGeneral();
    Config::Load();
    ADSAndroidVideoBoni::Inicializar();
    InterticialADS::RequestInterstitial();
}

}  // namespace qf
