// The rewarded video that opens a character, a world or a level: keeps one loaded, shows it when
// a menu's watch button asks, and on the reward opens the item in the saved records, saves it and
// raises a done flag for the menus to poll. It touches no scene object but the notice (Aviso) left
// by a video closed before its reward.
#pragma once

#include <cstdint>
#include <functional>

#include "ads/AdSlot.h"
#include "progress/StartingValues.h"

namespace qf {

class ADSAndroidVideoBoni {
public:
    // Unlock target: the world to open, or the world of the level to open; and that level.
    static inline std::int32_t mundoDesbloqueo = 0;
    static inline std::int32_t nivelDesbloqueo = 0;
    // Done flags, lowered by the menu button that answers them.
    static inline bool desbloqueoUser = false;
    static inline bool desbloquioMundo = false;
    static inline bool desbloquioLavel = false;

    // Starts the SDK (on every call) and loads a fresh rewarded ad.
    static void Inicializar();
    // Shows the loaded video for one kind of item; false (and a fresh load, if an ad exists)
    // when none is loaded.
    static bool MostrarAnuncio(bool isPersonaje, bool isMundo, bool isNivel);

    static void HandleRewardedAdLoaded() {}
    static void HandleRewardedAdFailedToLoad() { countFailure(); }
    static void HandleRewardedAdFailedToShow() { countFailure(); }
    static void HandleRewardedAdOpening() { solicitud = 0; }
    // Closed before its reward, the video leaves a notice that nothing was given.
    static void HandleRewardedAdClosed();
    static void HandleUserEarnedReward();

private:
    static void countFailure();
    static void abrirPersonaje();
    static void abrirMundo();
    static void abrirNivel();

    static inline AdSlot slot_{AdKind::Rewarded};
    // Request flags: what the video being shown opens.
    static inline bool desbloqueoPlayer = true;
    static inline bool desbloqueoMundo = false;
    static inline bool desbloqueoNivel = false;
    // Whether the video shown last paid out.
    static inline bool recompensado = false;
    // The SDK's completion callback; does nothing.
    static inline std::function<void()> inicializado;
    static inline const StartingValues starting_{mundoDesbloqueo,  nivelDesbloqueo, desbloqueoUser,
                                                 desbloquioMundo,  desbloquioLavel, slot_,
                                                 desbloqueoPlayer, desbloqueoMundo, desbloqueoNivel,
                                                 recompensado,     inicializado};

public:
    // Failures to load or show since an ad last opened or paid out; at the limit reloading stops.
    static inline std::int32_t& solicitud = slot_.failures;
    static inline std::int32_t& solicitudPermi = slot_.failuresAllowed;
};

}  // namespace qf
