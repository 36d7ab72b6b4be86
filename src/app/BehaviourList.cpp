/*
 * Fills the engine's TypeRegistry in one pass: first the behaviour classes, each under a string
 * name, then groups of static variables for the state dump. runApp calls it once, after making the
 * engine and before loading the first scene, so the names are known by the time a scene needs
 * them. The static groups hand over addresses, not values. recordStatics builds the group of a
 * saved record from the record's own field table, while the other groups are spelled out by hand
 * and need a new line for each new variable.
 */
#include "app/BehaviourList.h"

#include <cstdint>
#include <type_traits>

#include "ads/ADSAndroidVideoBoni.h"
#include "ads/DesbloqueoMunto.h"
#include "ads/DesbloqueoNivel.h"
#include "ads/DesbloqueoPersonaje.h"
#include "ads/InterticialADS.h"
#include "ads/LavelDesbloqueo.h"
#include "ads/MundoDesbloqueo.h"
#include "ads/MundoRapidoDesbloqueo.h"
#include "level/ActivarObject.h"
#include "level/CargarEscena.h"
#include "level/Atras.h"
#include "level/ControlGanal.h"
#include "level/EstrellaManejador.h"
#include "level/Ganar.h"
#include "level/ItemMalo.h"
#include "level/ItemPlano.h"
#include "level/Next.h"
#include "level/OutOfView.h"
#include "level/Perder.h"
#include "level/PlayPause.h"
#include "level/Replay.h"
#include "level/Salir.h"
#include "level/Siguiente.h"
#include "mechanics/ActivaEletricidad.h"
#include "settings/Aviso.h"
#include "mechanics/AvisoCampo.h"
#include "mechanics/AddFuerza.h"
#include "mechanics/Blade.h"
#include "mechanics/CortaCuerda.h"
#include "mechanics/DesativarAlTocar.h"
#include "mechanics/DesativarSiCorto.h"
#include "mechanics/FreedLink.h"
#include "mechanics/DragAndDrop.h"
#include "mechanics/GirarContinua.h"
#include "mechanics/GirararTocar.h"
#include "mechanics/MovelOb.h"
#include "mechanics/MoverX.h"
#include "mechanics/Riel.h"
#include "mechanics/PlayerParadoP.h"
#include "mechanics/PlayerSelect.h"
#include "mechanics/PortalTrans.h"
#include "mechanics/SonarPlayer.h"
#include "menus/LoadImagePlayer.h"
#include "menus/LodNivel.h"
#include "menus/ResetGame.h"
#include "menus/SelectNivelBloqueo.h"
#include "menus/SelectPlayer.h"
#include "menus/StatusLavel.h"
#include "menus/StatusMundo.h"
#include "platform/scene/TypeRegistry.h"
#include "app/CargaDatos.h"
#include "progress/DatosEstaticos.h"
#include "menus/GetCantidadEstrellas.h"
#include "progress/PartidaActual.h"
#include "progress/RecordFields.h"
#include "progress/SaveLoad.h"
#include "settings/BotonAudio.h"
#include "settings/BotonMusica.h"
#include "settings/CargarMusicaPrincipal.h"
#include "settings/JugandoCargarMusica.h"
#include "settings/LoadPalabra.h"
#include "settings/Resolucion.h"
#include "social/AbrirWeb.h"
#include "social/CompartirText.h"

namespace qf {


namespace {

// A saved record's flags and numbers under the names its save file gives them (the worlds and
// lists it holds are left out).
template <SavedRecord R>
FieldList recordStatics(R& record) {
    // The record comes in by reference because the list keeps addresses of its members. Taken by
    // value, it would leave pointers into a copy that is gone when the function returns.
    FieldList fields;
    forEachField<R>([&](const char* name, auto member) {
        using T = FieldType<decltype(member)>;
        // The test is made at compile time for each member's type, so staticField is not even
        // instantiated for a type it is not meant for. A bool or std::int32_t member adds one
        // entry; a string, a list or a number of another width adds none and raises no error, so a
        // new field of such a type stays out of the dump unless it is added here.
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t>)
            fields.push_back(staticField(name, &(record.*member)));
    });
    return fields;
}

}  // namespace

// Each string is the name its class is registered under, and it is independent of the C++ name:
// renaming a class does not change it, and changing the string breaks whatever looks the type up
// by the old one. A new behaviour needs both its include and a line here. UnlockButton and
// WatchButton have no line because they serve only as bases; WatchButton's constructor is
// protected, so it cannot be made on its own.
void registerBehaviours(TypeRegistry& types) {
    // Progress
    types.add<CargaDatos>("CargaDatos");
    types.add<GetCantidadEstrellas>("GetCantidadEstrellas");

    // Settings: language, music and sound
    types.add<LoadPalabra>("LoadPalabra");
    types.add<BotonAudio>("BotonAudio");
    types.add<BotonMusica>("BotonMusica");
    types.add<CargarMusicaPrincipal>("CargarMusicaPrincipal");
    types.add<JugandoCargarMusica>("JugandoCargarMusica");
    types.add<Resolucion>("Resolucion");

    // Mechanics: player body, blade and ropes, devices
    types.add<PlayerSelect>("PlayerSelect");
    types.add<SonarPlayer>("SonarPlayer");
    types.add<PlayerParadoP>("PlayerParadoP");
    types.add<Blade>("Blade");
    types.add<CortaCuerda>("CortaCuerda");
    types.add<DesativarSiCorto>("DesativarSiCorto");
    types.add<FreedLink>("FreedLink");
    types.add<ActivaEletricidad>("ActivaEletricidad");
    types.add<Aviso>("Aviso");
    types.add<AvisoCampo>("AvisoCampo");
    types.add<PortalTrans>("PortalTrans");
    types.add<AddFuerza>("AddFuerza");
    types.add<DesativarAlTocar>("DesativarAlTocar");

    // Mechanics: drag pieces, turning and moving pieces
    types.add<DragAndDrop>("DragAndDrop");
    types.add<GirararTocar>("GirararTocar");
    types.add<GirarContinua>("GirarContinua");
    types.add<MoverX>("MoverX");
    types.add<Riel>("Riel");
    types.add<MovelOb>("MovelOb");

    // Level flow
    types.add<EstrellaManejador>("EstrellaManejador");
    types.add<Ganar>("Ganar");
    types.add<ControlGanal>("ControlGanal");
    types.add<Perder>("Perder");
    types.add<OutOfView>("OutOfView");
    types.add<ItemMalo>("ItemMalo");
    types.add<ItemPlano>("ItemPlano");
    types.add<PlayPause>("PlayPause");
    types.add<ActivarObject>("ActivarObject");
    types.add<Next>("Next");
    types.add<Siguiente>("Siguiente");
    types.add<CargarEscena>("CargarEscena");
    types.add<Replay>("Replay");
    types.add<Atras>("Atras");
    types.add<Salir>("Salir");

    // Menus: worlds, levels, characters, reset
    types.add<StatusMundo>("StatusMundo");
    types.add<StatusLavel>("StatusLavel");
    types.add<LodNivel>("LodNivel");
    types.add<SelectNivelBloqueo>("SelectNivelBloqueo");
    types.add<SelectPlayer>("SelectPlayer");
    types.add<LoadImagePlayer>("LoadImagePlayer");
    types.add<ResetGame>("ResetGame");

    // Rewarded unlocks
    types.add<DesbloqueoMunto>("DesbloqueoMunto");
    // This one and DesbloqueoMunto play no video themselves. They lead to a window whose watch
    // button, LavelDesbloqueo or MundoDesbloqueo, asks the controller for it.
    types.add<DesbloqueoNivel>("DesbloqueoNivel");
    // The three WatchButton subclasses, this one, MundoDesbloqueo and LavelDesbloqueo, add no
    // fields and share WatchButton's fieldList and onTap. They differ only in the Kind they pass
    // to the base, so the registered name decides what the video opens.
    types.add<DesbloqueoPersonaje>("DesbloqueoPersonaje");
    types.add<MundoDesbloqueo>("MundoDesbloqueo");
    types.add<LavelDesbloqueo>("LavelDesbloqueo");
    // Derives from UnlockButton directly, not from WatchButton, so it has its own fields and tap
    // and is not touched by changes to WatchButton::onTap.
    types.add<MundoRapidoDesbloqueo>("MundoRapidoDesbloqueo");

    // Sharing and the store page
    types.add<CompartirText>("CompartirText");
    types.add<AbrirWeb>("AbrirWeb");

    // Static state shown by the state dump. The records are assigned whole on load, so these
    // addresses stay valid.
    types.addStatic("PartidaActual", {staticField("estrellasTomada", &PartidaActual::estrellasTomada),
                                      staticField("perdio", &PartidaActual::perdio),
                                      staticField("gano", &PartidaActual::gano),
                                      staticField("cortoSoga", &PartidaActual::cortoSoga),
                                      staticField("ganadosParaEvaluar", &PartidaActual::ganadosParaEvaluar)});
    types.addStatic("DatosEstaticos", {staticField("circuloDesaparecio", &DatosEstaticos::circuloDesaparecio)});
    // Both records are static members of SaveLoad, so they outlive the registry that holds their
    // addresses. Replacing either with a pointer to a newly allocated record on load would leave
    // this list pointing at the old one.
    types.addStatic("SaveLoad.partida", recordStatics(SaveLoad::partida));
    types.addStatic("SaveLoad.configGeneral", recordStatics(SaveLoad::configGeneral));
    // solicitud and solicitudPermi are references into the controller's AdSlot, so the addresses
    // taken here are those of the slot's own failures and failuresAllowed, not of separate copies.
    types.addStatic("InterticialADS", {staticField("acciones", &InterticialADS::acciones),
                                       staticField("accionesParaMostrar", &InterticialADS::accionesParaMostrar),
                                       staticField("solicitud", &InterticialADS::solicitud),
                                       staticField("solicitudPermi", &InterticialADS::solicitudPermi)});
    // The same two counter names appear here as in the group above, but each controller owns its
    // slot, so the numbers are separate: a failed interstitial does not raise this solicitud. The
    // request flags and recompensado are private to the class and cannot be listed from here.
    types.addStatic("ADSAndroidVideoBoni", {staticField("mundoDesbloqueo", &ADSAndroidVideoBoni::mundoDesbloqueo),
                                            staticField("nivelDesbloqueo", &ADSAndroidVideoBoni::nivelDesbloqueo),
                                            staticField("desbloqueoUser", &ADSAndroidVideoBoni::desbloqueoUser),
                                            staticField("desbloquioMundo", &ADSAndroidVideoBoni::desbloquioMundo),
                                            staticField("desbloquioLavel", &ADSAndroidVideoBoni::desbloquioLavel),
                                            staticField("solicitud", &ADSAndroidVideoBoni::solicitud),
                                            staticField("solicitudPermi", &ADSAndroidVideoBoni::solicitudPermi)});
}

}  // namespace qf
