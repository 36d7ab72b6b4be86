#include "app/BehaviourList.h"

#include "platform/scene/TypeRegistry.h"
#include "progress/CargaDatos.h"
#include "progress/DatosEstaticos.h"
#include "progress/GetCantidadEstrellas.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"

namespace quillfen {

using qf::staticField;

void registerBehaviours(qf::TypeRegistry& types) {
    // Progress
    types.add<CargaDatos>("CargaDatos");
    types.add<GetCantidadEstrellas>("GetCantidadEstrellas");

    // Mechanics: player body, blade and ropes, devices

    // Mechanics: drag pieces, turning and moving pieces

    // Static state shown by the state dump. The records are assigned whole on load, so these
    // addresses stay valid.
    types.addStatic("PartidaActual", {staticField("estrellasTomada", &PartidaActual::estrellasTomada),
                                      staticField("perdio", &PartidaActual::perdio),
                                      staticField("gano", &PartidaActual::gano),
                                      staticField("cortoSoga", &PartidaActual::cortoSoga),
                                      staticField("ganadosParaEvaluar", &PartidaActual::ganadosParaEvaluar)});
    types.addStatic("DatosEstaticos", {staticField("circuloDesaparecio", &DatosEstaticos::circuloDesaparecio)});
    types.addStatic("SaveLoad.partida", {staticField("player", &SaveLoad::partida.player)});
    types.addStatic("SaveLoad.configGeneral", {staticField("musica", &SaveLoad::configGeneral.musica),
                                               staticField("sonido", &SaveLoad::configGeneral.sonido),
                                               staticField("vecesGanados", &SaveLoad::configGeneral.vecesGanados),
                                               staticField("calificoJuego", &SaveLoad::configGeneral.calificoJuego)});
}

}  // namespace quillfen
