// The full-screen ad between levels: keeps one interstitial loaded, counts the level outcomes it
// is told of and shows the ad at every fifth one when it is loaded then. A failed load is retried
// at once until seven have failed since the last ad shown; then the process shows no more.
#pragma once

#include <cstdint>

#include "ads/AdSlot.h"
#include "progress/StartingValues.h"

namespace qf {

class InterticialADS {
public:
    static inline std::int32_t acciones = 0;
    static inline std::int32_t accionesParaMostrar = 5;

    static void RequestInterstitial();
    static void MostrarAnuncio();
    static void HandleOnAdClosed();
    static void HandleOnAdFailedToLoad();

private:
    static inline AdSlot slot_{AdKind::Interstitial};
    static inline const StartingValues starting_{acciones, accionesParaMostrar, slot_};

public:
    // The failures to load since the last ad shown, and the limit, as the slot counts them.
    static inline std::int32_t& solicitud = slot_.failures;
    static inline std::int32_t& solicitudPermi = slot_.failuresAllowed;
};

}  // namespace qf
