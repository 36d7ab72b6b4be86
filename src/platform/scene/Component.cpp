/*
 * Keeps a component's live state in step with its flags and its object, and reports changes to it.
 * The lifeline is shared with handles and can outlast the component, so the destructor marks it
 * dead.
 */
#include "platform/scene/Component.h"

#include "platform/scene/SceneObject.h"

namespace qf {

Component::Component() : life_(std::make_shared<Lifeline>()) { life_->component = this; }

Component::~Component() {
    life_->alive = false;
    life_->component = nullptr;
}

Engine& Component::engine() const { return object_->engine(); }

const FieldList& Component::fieldList() {
    static const FieldList none;
    return none;
}

const FieldList& Component::fields() const { return fields_ ? *fields_ : fieldList(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshLive();
}

void Component::refreshLive() {
    const bool live = attached_ && life_->alive && enabled_ && object_ && object_->activeInHierarchy() &&
                      !object_->destroyed();
    if (live == live_) return;
    // Stored before the hook runs, so isLive() already gives the new state inside onLiveChanged.
    live_ = live;
    onLiveChanged(live);
}

}  // namespace qf
