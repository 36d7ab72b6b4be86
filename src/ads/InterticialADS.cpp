/*
 * Keeps an interstitial in static state and replaces it after each closing or failed load, within
 * a retry limit. MostrarAnuncio is the entry point: it counts calls and shows the ad once enough
 * have come.
 */
#include "ads/InterticialADS.h"

#include "platform/scene/Engine.h"
#include "platform/services/AdsSdk.h"

namespace qf {

AdUnit* InterticialADS::current() {
    Engine* engine = Engine::current();
    if (!interstitial || !engine || &engine->ads() != sdk) return nullptr;
    return interstitial.get();
}

void InterticialADS::RequestInterstitial() {
    Engine* engine = Engine::current();
    if (!engine) return;
    sdk = &engine->ads();
    interstitial = sdk->create(AdKind::Interstitial, qf::interstitialAdUnitId());
    interstitial->on(AdEvent::Closed, [] { HandleOnAdClosed(); });
    interstitial->on(AdEvent::FailedToLoad, [] { HandleOnAdFailedToLoad(); });
    interstitial->load();
}

void InterticialADS::HandleOnAdClosed() { RequestInterstitial(); }

void InterticialADS::HandleOnAdFailedToLoad() {
    ++solicitud;
    if (solicitud < solicitudPermi) RequestInterstitial();
}

void InterticialADS::MostrarAnuncio() {
    ++acciones;
    // With the limit at 5, calls 1 to 4 stop here and the fifth goes on.
    if (acciones < accionesParaMostrar) return;
    if (AdUnit* ad = current()) {
        if (ad->isLoaded()) {
            ad->show();
            acciones = 0;
            solicitud = 0;
        }
        // An ad still loading keeps the count, so the sixth call tries again instead of waiting
        // for five more.
        return;
    }
    if (solicitud < solicitudPermi) RequestInterstitial();
}

void InterticialADS::reset() {
    acciones = 0;
    accionesParaMostrar = 5;
    solicitud = 0;
    solicitudPermi = 7;
    interstitial.reset();
    sdk = nullptr;
}

}  // namespace qf
