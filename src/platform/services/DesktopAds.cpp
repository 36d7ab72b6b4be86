/*
 * Simulates an ad SDK with timers that update() advances each frame. A load waits in loads_ until
 * its delay runs out, and a shown ad sits in shown_ while its watched time grows towards the
 * reward and the automatic close. Results go out through raise(), which only queues them, so
 * handlers run at the next deliverEvents() and not inside these methods.
 */
#include "platform/services/DesktopAds.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/services/Trace.h"

namespace qf {

class DesktopAds::TestAd : public AdUnit {
public:
    TestAd(DesktopAds& owner, AdKind kind, std::string unitId) : AdUnit(owner, kind, std::move(unitId)), owner_(owner) {}
    void load() override { owner_.startLoad(*this); }
    bool isLoaded() const override { return loaded_; }
    void show() override { owner_.show(*this); }

    using AdUnit::raise;
    // Set by the owner: true after a successful load, false again once a new load or a show
    // begins.
    bool loaded_ = false;

private:
    DesktopAds& owner_;
};

namespace {
template <class T>
void readSetting(const char* name, T& value, T low, T high) {
    const char* text = std::getenv(name);
    if (!text || !*text) return;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // Trailing characters, non-finite numbers and values out of range are rejected, and value
    // keeps what it held before.
    if (*end != '\0' || !std::isfinite(v) || v < low || v > high) {
        std::cerr << "quillfen: ignoring " << name << "=" << text << " (expected " << low << " to " << high << ")\n";
        return;
    }
    value = static_cast<T>(v);
}
}  // namespace

DesktopAdsSettings DesktopAdsSettings::fromEnvironment(bool headless) {
    DesktopAdsSettings s;
    // Set before the environment is read, so QUILLFEN_ADS_AUTO_CLOSE still overrides it.
    if (headless) s.autoClose = 2;
    readSetting("QUILLFEN_ADS_FILL", s.fill, 0.0, 1.0);
    readSetting("QUILLFEN_ADS_LOAD_DELAY", s.loadDelay, 0.0f, 600.0f);
    double fails = 0;
    readSetting("QUILLFEN_ADS_SHOW_FAILS", fails, 0.0, 1.0);
    s.showFails = fails >= 1;
    readSetting("QUILLFEN_ADS_REWARD_AFTER", s.rewardAfter, 0.0f, 600.0f);
    readSetting("QUILLFEN_ADS_AUTO_CLOSE", s.autoClose, 0.0f, 600.0f);
    return s;
}

DesktopAds::DesktopAds(Engine& engine, DesktopAdsSettings settings) : engine_(engine), settings_(settings) {}

void DesktopAds::initialize(std::function<void()> onComplete) {
    if (onComplete) post(std::move(onComplete));
}

std::shared_ptr<AdUnit> DesktopAds::create(AdKind kind, const std::string& unitId) {
    // Shared ownership is required: raise(), startLoad and show call shared_from_this().
    return std::make_shared<TestAd>(*this, kind, unitId);
}

void DesktopAds::startLoad(TestAd& ad) {
    // Successes spread evenly over the loads: with fill 0.5, every second load fails.
    const long n = loadsStarted_++;
    // A load succeeds when the running total n * fill passes a whole number. With fill 0.5, load 0
    // goes from 0 to 0.5 and fails, load 1 goes from 0.5 to 1 and succeeds.
    const bool succeeds = std::floor((n + 1) * settings_.fill) > std::floor(n * settings_.fill);
    ad.loaded_ = false;
    loads_.push_back({ad.shared_from_this(), settings_.loadDelay, succeeds});
}

void DesktopAds::show(TestAd& ad) {
    if (!ad.loaded_ || shown_ || settings_.showFails) {
        // A refused rewarded ad raises FailedToShow; a refused interstitial raises nothing.
        if (ad.kind() == AdKind::Rewarded) ad.raise(AdEvent::FailedToShow);
        return;
    }
    // One load is good for one show.
    ad.loaded_ = false;
    shown_ = ad.shared_from_this();
    watched_ = 0;
    earned_ = false;
    engine_.trace().emit(ad.kind() == AdKind::Rewarded ? "rewarded_shown" : "interstitial_shown", {{"unit", ad.unitId()}});
    ad.raise(AdEvent::Opening);
}

void DesktopAds::update(float realSeconds) {
    for (size_t i = 0; i < loads_.size();) {
        PendingLoad& l = loads_[i];
        l.remaining -= realSeconds;
        // The small tolerance absorbs float rounding left by subtracting frame times, which could
        // otherwise hold a load back one more frame.
        if (l.remaining > 1e-6f) {
            ++i;
            continue;
        }
        if (auto ad = std::static_pointer_cast<TestAd>(l.ad)) {
            ad->loaded_ = l.succeeds;
            ad->raise(l.succeeds ? AdEvent::Loaded : AdEvent::FailedToLoad);
        }
        // Erasing moves the next load into slot i, so i is not advanced here.
        loads_.erase(loads_.begin() + static_cast<long>(i));
    }
    if (!shown_) return;
    watched_ += realSeconds;
    auto* ad = static_cast<TestAd*>(shown_.get());
    // Checked before the automatic close, so an update that crosses both limits queues
    // EarnedReward ahead of Closed.
    if (ad->kind() == AdKind::Rewarded && !earned_ && watched_ >= settings_.rewardAfter) {
        earned_ = true;
        engine_.trace().emit("reward_earned", {{"unit", ad->unitId()}});
        ad->raise(AdEvent::EarnedReward);
    }
    if (settings_.autoClose > 0 && watched_ >= settings_.autoClose) closeOverlay();
}

std::optional<AdOverlay> DesktopAds::overlay() const {
    if (!shown_) return std::nullopt;
    return AdOverlay{shown_->kind(), watched_, settings_.rewardAfter, earned_};
}

void DesktopAds::closeOverlay() {
    if (!shown_) return;
    // This reference keeps the ad alive after shown_ is reset, until raise() has taken its own.
    auto ad = std::static_pointer_cast<TestAd>(shown_);
    shown_.reset();
    ad->raise(AdEvent::Closed);
}

}  // namespace qf
