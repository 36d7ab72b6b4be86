#include "platform/services/AdsSdk.h"

namespace qf {

void AdUnit::raise(AdEvent event) {
    // The handlers are looked up when the event is delivered, holding the ad alive until then.
    std::shared_ptr<AdUnit> self = shared_from_this();
    sdk_.post([self, event] {
        const auto handlers = self->handlers_;  // a handler may subscribe more
        for (const auto& s : handlers)
            if (s.event == event) s.handler();
    });
}

void AdsSdk::post(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(call));
}

void AdsSdk::deliverEvents() {
    // Events raised by the handlers themselves wait for the next delivery.
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(queue_);
    }
    for (auto& c : calls) c();
}

const char* rewardedAdUnitId() { return QUILLFEN_REWARDED_AD_UNIT; }
const char* interstitialAdUnitId() { return QUILLFEN_INTERSTITIAL_AD_UNIT; }

}  // namespace qf
