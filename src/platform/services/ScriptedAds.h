// The advertising SDK for tests: nothing happens by itself. A test finishes loads, opens, closes
// and pays out ads by hand and reads what the game asked for.
#pragma once

#include <memory>
#include <vector>

#include "platform/services/AdsSdk.h"

namespace qf {

class Trace;

class ScriptedAds : public AdsSdk {
public:
    class Ad : public AdUnit {
    public:
        Ad(ScriptedAds& owner, AdKind kind, std::string unitId) : AdUnit(owner, kind, std::move(unitId)), owner_(owner) {}
        void load() override;
        bool isLoaded() const override { return loaded; }
        void show() override;
        using AdUnit::raise;

        bool loaded = false;
        int loads = 0;  // load() calls
        int shows = 0;  // show() calls that showed

    private:
        ScriptedAds& owner_;
    };

    explicit ScriptedAds(Trace* trace = nullptr) : trace_(trace) {}

    void initialize(std::function<void()> onComplete) override;
    std::shared_ptr<AdUnit> create(AdKind kind, const std::string& unitId) override;

    // The latest ad of a kind, or nullptr.
    Ad* latest(AdKind kind) const;
    // Finishes the latest ad's pending load: loaded (raises Loaded) or not (FailedToLoad).
    void finishLoad(AdKind kind, bool success);
    void earnReward();  // the shown rewarded ad pays out
    void close();       // the shown ad is closed

    int initializations = 0;
    int created = 0;
    int loadsStarted = 0;
    int shown = 0;

private:
    Trace* trace_;
    std::vector<std::shared_ptr<Ad>> ads_;
    std::shared_ptr<Ad> shownAd_;
};

}  // namespace qf
