/*
 * Ties an ad to the SDK that made it, so that every use through current() can tell whether that
 * SDK is still the engine's.
 */
#include "ads/AdSlot.h"

#include "platform/scene/Engine.h"

namespace qf {

void AdSlot::load(const std::string& unitId, std::initializer_list<Handler> handlers) {
    Engine* engine = Engine::current();
    if (!engine) return;
    sdk_ = &engine->ads();
    ad_ = sdk_->create(kind_, unitId);
    // Handlers are attached before load(), so an event raised during loading already finds its
    // handler.
    for (const auto& [event, handler] : handlers) ad_->on(event, handler);
    ad_->load();
}

AdUnit* AdSlot::current() const {
    Engine* engine = Engine::current();
    if (!ad_ || !engine || &engine->ads() != sdk_) return nullptr;
    return ad_.get();
}

bool AdSlot::loaded() const {
    AdUnit* ad = current();
    return ad && ad->isLoaded();
}

void AdSlot::show() {
    if (AdUnit* ad = current()) ad->show();
}

}  // namespace qf
