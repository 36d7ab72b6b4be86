/*
 * Drives the rewarded video through one cycle: Inicializar creates an ad, attaches its handlers
 * and loads it, MostrarAnuncio shows it, and the reward or closing handler starts the cycle again.
 * All state is static, so ads and targets are shared by every menu. The target ids must be set
 * before the video is shown, because the reward handler reads them only when the reward arrives.
 */
#include "ads/ADSAndroidVideoBoni.h"

#include "platform/scene/Engine.h"
#include "platform/services/AdsSdk.h"
#include "progress/MundoPorId.h"
#include "progress/SaveLoad.h"

namespace qf {

// Comparing the SDK's address keeps an ad made under an earlier engine from being used with the
// present one.
AdUnit* ADSAndroidVideoBoni::current() {
    Engine* engine = Engine::current();
    if (!rewardedAd || !engine || &engine->ads() != sdk) return nullptr;
    return rewardedAd.get();
}

void ADSAndroidVideoBoni::Inicializar() {
    Engine* engine = Engine::current();
    if (!engine) return;
    if (!inicializado) inicializado = [] {};
    sdk = &engine->ads();
    sdk->initialize(inicializado);
    rewardedAd = sdk->create(AdKind::Rewarded, rewardedAdUnitId());
    rewardedAd->on(AdEvent::Loaded, [] { HandleRewardedAdLoaded(); });
    rewardedAd->on(AdEvent::FailedToLoad, [] { HandleRewardedAdFailedToLoad(); });
    rewardedAd->on(AdEvent::Opening, [] { HandleRewardedAdOpening(); });
    rewardedAd->on(AdEvent::FailedToShow, [] { HandleRewardedAdFailedToShow(); });
    rewardedAd->on(AdEvent::EarnedReward, [] { HandleUserEarnedReward(); });
    rewardedAd->on(AdEvent::Closed, [] { HandleRewardedAdClosed(); });
    // Loading comes last, so an outcome reported at once already finds its handler.
    rewardedAd->load();
}

// The request flags change only when an ad is really shown, just before show(), so they describe
// that video when its reward comes.
bool ADSAndroidVideoBoni::MostrarAnuncio(bool isPersonaje, bool isMundo, bool isNivel) {
    AdUnit* ad = current();
    if (ad && ad->isLoaded()) {
        desbloqueoPlayer = isPersonaje;
        desbloqueoMundo = isMundo;
        desbloqueoNivel = isNivel;
        ad->show();
        return true;
    }
    // Without any ad the boot never started the SDK: nothing to reload.
    if (ad) Inicializar();
    return false;
}

// With a limit of 7, failures 1 to 6 reload and the seventh does not, since 7 < 7 is false.
void ADSAndroidVideoBoni::countFailure() {
    ++solicitud;
    if (solicitud < solicitudPermi) Inicializar();
}

// The targets come from files and menus: one that names no record opens nothing.
void ADSAndroidVideoBoni::abrirPersonaje() {
    Player* record = SaveLoad::players.porId(SaveLoad::partida.player);
    if (!record) return;
    record->desbloqueado = true;
    SaveLoad::SavePlayer();
    // Raised only after the save, and left low when no record matched.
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

void ADSAndroidVideoBoni::HandleUserEarnedReward() {
    if (desbloqueoPlayer)
        abrirPersonaje();
    else if (desbloqueoMundo)
        abrirMundo();
    else if (desbloqueoNivel)
        abrirNivel();
    solicitud = 0;
    Inicializar();
}

void ADSAndroidVideoBoni::reset() {
    mundoDesbloqueo = 0;
    nivelDesbloqueo = 0;
    desbloqueoUser = false;
    desbloquioMundo = false;
    desbloquioLavel = false;
    solicitud = 0;
    solicitudPermi = 7;
    rewardedAd.reset();
    sdk = nullptr;
    desbloqueoPlayer = true;
    desbloqueoMundo = false;
    desbloqueoNivel = false;
    inicializado = nullptr;
}

}  // namespace qf
