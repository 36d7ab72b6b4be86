// The rewarded video that opens a character, a world or a level: keeps one loaded, shows it when
// a menu's watch button asks, and on the reward opens the item in the saved records, saves it and
// raises a done flag for the menus to poll. It never touches a scene object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qf {

class AdUnit;
class AdsSdk;

class ADSAndroidVideoBoni {
public:
    // Unlock target: the world to open, or the world of the level to open; and that level.
    static inline std::int32_t mundoDesbloqueo = 0;
    static inline std::int32_t nivelDesbloqueo = 0;
    // Done flags, lowered by the menu button that answers them.
    static inline bool desbloqueoUser = false;
    static inline bool desbloquioMundo = false;
    static inline bool desbloquioLavel = false;
    // Failures to load or show since an ad last opened or paid out; at the limit reloading stops.
    static inline std::int32_t solicitud = 0;
    static inline std::int32_t solicitudPermi = 7;

    // Starts the SDK (on every call) and loads a fresh rewarded ad.
    static void Inicializar();
    // Shows the loaded video for one kind of item; false (and a fresh load, if an ad exists)
    // when none is loaded.
    static bool MostrarAnuncio(bool isPersonaje, bool isMundo, bool isNivel);

    static void HandleRewardedAdLoaded() {}
    static void HandleRewardedAdFailedToLoad() { countFailure(); }
    static void HandleRewardedAdFailedToShow() { countFailure(); }
    static void HandleRewardedAdOpening() { solicitud = 0; }
    static void HandleRewardedAdClosed() { Inicializar(); }
    static void HandleUserEarnedReward();

    // Back to a new process's state: for a new engine.
    static void reset();

private:
    static void countFailure();
    static AdUnit* current();
    static void abrirPersonaje();
    static void abrirMundo();
    static void abrirNivel();

    static inline std::shared_ptr<AdUnit> rewardedAd;
    // The SDK the ad came from: one replaced or gone with its engine leaves no ad.
    static inline AdsSdk* sdk = nullptr;
    // Request flags: what the video being shown opens.
    static inline bool desbloqueoPlayer = true;
    static inline bool desbloqueoMundo = false;
    static inline bool desbloqueoNivel = false;
    static inline std::function<void()> inicializado;  // the SDK's completion callback; does nothing
};

}  // namespace qf
