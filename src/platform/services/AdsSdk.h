// The advertising SDK as the game uses it: initialisation, rewarded and interstitial ads with load,
// is-loaded and show, and their events. Whatever thread an implementation learns of an event on,
// the handlers run on the main thread at the start of a frame (deliverEvents: step 0 of the frame,
// see SceneBehaviour.h).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qf {

enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed };
enum class AdKind { Rewarded, Interstitial };

class AdsSdk;

// One ad object. Replacing it does not stop it: a dropped ad may still raise events, and its
// handlers still run.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    AdUnit(AdsSdk& sdk, AdKind kind, std::string unitId) : sdk_(sdk), kind_(kind), unitId_(std::move(unitId)) {}
    virtual ~AdUnit() = default;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }

    void on(AdEvent event, std::function<void()> handler) { handlers_.push_back({event, std::move(handler)}); }
    // Loads with a request that has no options.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

protected:
    // Queues an event for the main thread; safe from any thread.
    void raise(AdEvent event);

private:
    friend class AdsSdk;
    struct Subscription {
        AdEvent event;
        std::function<void()> handler;
    };
    AdsSdk& sdk_;
    AdKind kind_;
    std::string unitId_;
    std::vector<Subscription> handlers_;
};

// What a full-screen ad shows while it covers the game, for the window to draw.
struct AdOverlay {
    AdKind kind;
    float watched;      // seconds since it opened
    float rewardAfter;  // rewarded: seconds of watching that earn the reward
    bool earned;
};

// The words the window writes on a test ad; the game hands over its language's.
struct AdOverlayWords {
    std::string testAd = "Test ad";
    std::string testVideo = "Test video";
    std::string closeToGoOn = "Close it to go on";
    std::string rewardIn = "Reward in";  // followed by the seconds left, "5 s"
    std::string rewardEarned = "Reward earned: close it to collect";
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<AdUnit> create(AdKind kind, const std::string& unitId) = 0;
    // Per frame, real time: implementations that wait (load delays, a watched ad) count it here.
    virtual void update(float /*realSeconds*/) {}
    // A full-screen ad covers the game: the window stops passing input to the scene.
    virtual bool covering() const { return false; }
    virtual std::optional<AdOverlay> overlay() const { return std::nullopt; }
    // The player closed the full-screen ad.
    virtual void closeOverlay() {}

    // Runs the handlers of the events queued since the last call, in order. Main thread only.
    void deliverEvents();
    // Queues a call for the main thread (an initialisation's completion, say).
    void post(std::function<void()> call);

private:
    friend class AdUnit;
    std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

// The ad-unit identifiers of this build (build settings, not literals in the game's code).
const char* rewardedAdUnitId();
const char* interstitialAdUnitId();

}  // namespace qf
