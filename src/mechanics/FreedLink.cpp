/*
 * Strips the link of its colliders on creation, then fades and finally destroys it.
 */
#include "mechanics/FreedLink.h"

#include "platform/physics/Collider.h"
#include "platform/render/Visual.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FieldTable.h"
#include "platform/time/Time.h"

namespace qf {

const FieldList& FreedLink::fieldList() {
    static const FieldList f = {field("elapsed", &FreedLink::elapsed)};
    return f;
}

void FreedLink::onCreate() {
    for (auto* collider : object().getAll<Collider>()) object().remove(*collider);
}

void FreedLink::onFrame() {
    elapsed += engine().time().frameTime();
    // Fade falls linearly from 1: at 0.4 s of the 0.8 it is 0.5.
    for (auto* visual : object().getAll<Visual>()) visual->setFade(1 - elapsed / kFadeSeconds);
    if (elapsed >= kFadeSeconds) destroy(object());
}

}  // namespace qf
