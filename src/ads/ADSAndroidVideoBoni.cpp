/*
 * Keeps one rewarded ad going round a cycle: Inicializar loads it, MostrarAnuncio notes what it
 * should open and shows it, and the SDK's events come back through the static handlers. A reward
 * opens the chosen record and saves it. Reward, close and a permitted failure each lead back to
 * Inicializar, which makes the next ad. The target ids and request flags are static, so a menu
 * sets its target before it asks for the video.
 */
#include "ads/ADSAndroidVideoBoni.h"

#include "platform/scene/Engine.h"
#include "progress/MundoPorId.h"
#include "progress/SaveLoad.h"
#include "settings/Aviso.h"

namespace qf {

void ADSAndroidVideoBoni::Inicializar() {
    Engine* engine = Engine::current();
    if (!engine) return;
    if (!inicializado) inicializado = [] {};
    engine->ads().initialize(inicializado);
    slot_.load(rewardedAdUnitId(), {{AdEvent::Loaded, [] { HandleRewardedAdLoaded(); }},
                                    {AdEvent::FailedToLoad, [] { HandleRewardedAdFailedToLoad(); }},
                                    {AdEvent::Opening, [] { HandleRewardedAdOpening(); }},
                                    {AdEvent::FailedToShow, [] { HandleRewardedAdFailedToShow(); }},
                                    {AdEvent::EarnedReward, [] { HandleUserEarnedReward(); }},
                                    {AdEvent::Closed, [] { HandleRewardedAdClosed(); }}});
}

bool ADSAndroidVideoBoni::MostrarAnuncio(bool isPersonaje, bool isMundo, bool isNivel) {
    if (slot_.loaded()) {
        // The reward handler reads these flags, not the arguments, so they are set before show().
        // Lowering recompensado matters too: left true by an earlier paid video, it would silence
        // the notice for this one.
        desbloqueoPlayer = isPersonaje;
        desbloqueoMundo = isMundo;
        desbloqueoNivel = isNivel;
        recompensado = false;
        slot_.show();
        return true;
    }
    // Without any ad the boot never started the SDK: nothing to reload.
    if (slot_.current()) Inicializar();
    return false;
}

void ADSAndroidVideoBoni::countFailure() {
    // With the limit at 7, failures 1 to 6 load again at once and the seventh does not.
    if (slot_.countFailure()) Inicializar();
}

// The targets come from files and menus: one that names no record opens nothing.
void ADSAndroidVideoBoni::abrirPersonaje() {
    Player* record = SaveLoad::players.porId(SaveLoad::partida.player);
    if (!record) return;
    record->desbloqueado = true;
    SaveLoad::SavePlayer();
    desbloqueoUser = true;
}

void ADSAndroidVideoBoni::abrirMundo() {
    if (MundoBase* m = mundoPorId(SaveLoad::partida, mundoDesbloqueo)) m->desbloqueado = true;
    SaveLoad::Save();
    desbloquioMundo = true;
}

void ADSAndroidVideoBoni::abrirNivel() {
    if (Niveles* n = nivelPorId(SaveLoad::partida, mundoDesbloqueo, nivelDesbloqueo)) n->desbloqueado = true;
    SaveLoad::Save();
    desbloquioLavel = true;
}

void ADSAndroidVideoBoni::HandleRewardedAdClosed() {
    if (!recompensado)
        if (Engine* engine = Engine::current()) Aviso::Mostrar(*engine, &Idioma::sinRecompensa);
    Inicializar();
}

void ADSAndroidVideoBoni::HandleUserEarnedReward() {
    recompensado = true;
    // The first raised flag wins, so one video opens at most one kind of item.
    if (desbloqueoPlayer)
        abrirPersonaje();
    else if (desbloqueoMundo)
        abrirMundo();
    else if (desbloqueoNivel)
        abrirNivel();
    solicitud = 0;
    Inicializar();
}

}  // namespace qf
