/*
 * Plays the advertising SDK by counting requests and raising events when told to. An ad goes from
 * load() through finishLoad() to show(), which records it as the shown ad for earnReward() and
 * close() to act on.
 */
#include "platform/services/ScriptedAds.h"

#include "platform/services/Trace.h"

namespace qf {

void ScriptedAds::Ad::load() {
    ++loads;
    ++owner_.loadsStarted;
    loaded = false;
}

void ScriptedAds::Ad::show() {
    // An ad that is not loaded reports a failure if it is rewarded; an interstitial just does
    // nothing.
    if (!loaded) {
        if (kind() == AdKind::Rewarded) raise(AdEvent::FailedToShow);
        return;
    }
    // One load serves one showing.
    loaded = false;
    ++shows;
    ++owner_.shown;
    owner_.shownAd_ = std::static_pointer_cast<Ad>(shared_from_this());
    if (owner_.trace_)
        owner_.trace_->emit(kind() == AdKind::Rewarded ? "rewarded_shown" : "interstitial_shown", {{"unit", unitId()}});
    raise(AdEvent::Opening);
}

void ScriptedAds::initialize(std::function<void()> onComplete) {
    ++initializations;
    if (onComplete) post(std::move(onComplete));
}

std::shared_ptr<AdUnit> ScriptedAds::create(AdKind kind, const std::string& unitId) {
    ++created;
    auto ad = std::make_shared<Ad>(*this, kind, unitId);
    ads_.push_back(ad);
    return ad;
}

ScriptedAds::Ad* ScriptedAds::latest(AdKind kind) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if ((*it)->kind() == kind) return it->get();
    return nullptr;
}

void ScriptedAds::finishLoad(AdKind kind, bool success) {
    if (Ad* ad = latest(kind)) {
        ad->loaded = success;
        ad->raise(success ? AdEvent::Loaded : AdEvent::FailedToLoad);
    }
}

void ScriptedAds::earnReward() {
    if (!shownAd_) return;
    if (trace_) trace_->emit("reward_earned", {{"unit", shownAd_->unitId()}});
    shownAd_->raise(AdEvent::EarnedReward);
}

void ScriptedAds::close() {
    if (!shownAd_) return;
    // The shown ad is emptied before the event, so a handler that shows another ad at once does
    // not have it wiped out afterwards.
    auto ad = std::move(shownAd_);
    ad->raise(AdEvent::Closed);
}

}  // namespace qf
