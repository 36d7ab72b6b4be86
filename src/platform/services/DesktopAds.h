// The advertising SDK on the desktop and headless: test ads that load after a delay and show as a
// full-screen overlay the player closes; a rewarded one pays out after a few seconds of watching.
// Its behaviour comes from environment variables, so every path of the game can be tried by hand:
//   QUILLFEN_ADS_FILL          share of loads that succeed, 0 to 1 (default 1): with 0.5 every
//                              second load fails
//   QUILLFEN_ADS_LOAD_DELAY    seconds a load takes (default 1)
//   QUILLFEN_ADS_SHOW_FAILS    1: showing fails (the failed-to-show event)
//   QUILLFEN_ADS_REWARD_AFTER  seconds of watching that earn the reward (default 3)
//   QUILLFEN_ADS_AUTO_CLOSE    seconds after which a shown ad closes itself; 0: only the player
//                              closes it (default 0 in the window, 2 headless)
#pragma once

#include <memory>
#include <vector>

#include "platform/services/AdsSdk.h"

namespace qf {

class Engine;

struct DesktopAdsSettings {
    double fill = 1;
    float loadDelay = 1;
    bool showFails = false;
    float rewardAfter = 3;
    float autoClose = 0;

    // From the environment; a value that does not parse keeps the default, with one line on stderr.
    static DesktopAdsSettings fromEnvironment(bool headless);
};

class DesktopAds : public AdsSdk {
public:
    DesktopAds(Engine& engine, DesktopAdsSettings settings);

    void initialize(std::function<void()> onComplete) override;
    std::shared_ptr<AdUnit> create(AdKind kind, const std::string& unitId) override;
    void update(float realSeconds) override;
    bool covering() const override { return shown_ != nullptr; }
    std::optional<AdOverlay> overlay() const override;
    void closeOverlay() override;

private:
    class TestAd;
    friend class TestAd;
    void startLoad(TestAd& ad);
    void show(TestAd& ad);

    Engine& engine_;
    DesktopAdsSettings settings_;
    long loadsStarted_ = 0;
    struct PendingLoad {
        std::shared_ptr<AdUnit> ad;  // a dropped ad still finishes its load, as a real one does
        float remaining;
        bool succeeds;
    };
    std::vector<PendingLoad> loads_;
    std::shared_ptr<AdUnit> shown_;
    float watched_ = 0;
    bool earned_ = false;
};

}  // namespace qf
