// The full-screen ad between levels: keeps one interstitial loaded, counts the level outcomes it
// is told of and shows the ad at every fifth one when it is loaded then. A failed load is retried
// at once until seven have failed since the last ad shown; then the process shows no more.
#pragma once

#include <cstdint>
#include <memory>

namespace qf {

class AdUnit;
class AdsSdk;

class InterticialADS {
public:
    static inline std::int32_t acciones = 0;
    static inline std::int32_t accionesParaMostrar = 5;
    static inline std::int32_t solicitud = 0;
    static inline std::int32_t solicitudPermi = 7;

    static void RequestInterstitial();
    static void MostrarAnuncio();
    static void HandleOnAdClosed();
    static void HandleOnAdFailedToLoad();

    // Back to a new process's state (counters at their start, no interstitial): for a new engine.
    static void reset();

private:
    static inline std::shared_ptr<AdUnit> interstitial;
    // The SDK the interstitial came from: one replaced or gone with its engine leaves none.
    static inline AdsSdk* sdk = nullptr;
    static AdUnit* current();
};

}  // namespace qf
