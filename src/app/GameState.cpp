#include "app/GameState.h"

#include "ads/ADSAndroidVideoBoni.h"
#include "ads/InterticialADS.h"
#include "level/TemplateCopies.h"
#include "app/CargaDatos.h"
#include "progress/DatosEstaticos.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace qf {

void resetGameState() {
    SaveLoad::resetStore();
    PartidaActual::estrellasTomada = 0;
    PartidaActual::perdio = false;
    PartidaActual::gano = false;
    PartidaActual::cortoSoga = false;
    PartidaActual::ganadosParaEvaluar = 13;
    DatosEstaticos::circuloDesaparecio = 0;
    InterticialADS::reset();
    ADSAndroidVideoBoni::reset();
    CargaDatos::reset();
    TemplateCopies::reset();
    Config::idioma.reset();
}

void chooseCharacter(int id) { SaveLoad::partida.player = id; }

}  // namespace qf
