#include "progress/CargaDatos.h"

#include "ads/InterticialADS.h"
#include "progress/SaveLoad.h"

namespace qf {

const qf::FieldList& CargaDatos::fieldList() {
    static const qf::FieldList f = {qf::field("soloAlInicio", &CargaDatos::soloAlInicio)};
    return f;
}

void CargaDatos::onCreate() {
    if (soloAlInicio && booted_) return;
    booted_ = true;
    SaveLoad::Load();
    SaveLoad::LoadConfigGeneral();
    // The word table, then the advertising SDK with its first rewarded video, go here as their
    // controllers arrive.
    InterticialADS::RequestInterstitial();
}

}  // namespace qf
