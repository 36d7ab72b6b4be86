/*
 * Counts calls to MostrarAnuncio and shows the loaded interstitial once the count reaches
 * accionesParaMostrar; closing it loads the next.
 */
#include "ads/InterticialADS.h"

namespace qf {

void InterticialADS::RequestInterstitial() {
    slot_.load(interstitialAdUnitId(), {{AdEvent::Closed, [] { HandleOnAdClosed(); }},
                                        {AdEvent::FailedToLoad, [] { HandleOnAdFailedToLoad(); }}});
}

void InterticialADS::HandleOnAdClosed() { RequestInterstitial(); }

void InterticialADS::HandleOnAdFailedToLoad() {
    if (slot_.countFailure()) RequestInterstitial();
}

void InterticialADS::MostrarAnuncio() {
    ++acciones;
    if (acciones < accionesParaMostrar) return;
    // An ad still loading leaves acciones as it is, so the sixth call tries again instead of
    // waiting for the tenth.
    if (slot_.current()) {
        if (slot_.loaded()) {
            slot_.show();
            acciones = 0;
            solicitud = 0;
        }
        return;
    }
    if (slot_.mayReload()) RequestInterstitial();
}

}  // namespace qf
