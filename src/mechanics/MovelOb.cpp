#include "mechanics/MovelOb.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

const FieldList& MovelOb::fieldList() {
    static const FieldList f = {field("target", &MovelOb::target), field("speed", &MovelOb::speed)};
    return f;
}

// Straight toward the target in x, y and z, by at most speed x frame time, landing exactly on it
// when it is closer than that. Without a target the piece stays put.
void MovelOb::onFrame() {
    const SceneObject* goal = target.get();
    if (!goal) return;
    SceneObject& self = object();
    const Vec2 from = self.position(), to = goal->position();
    const float fromZ = self.worldZ(), toZ = goal->worldZ();
    const float dx = to.x - from.x, dy = to.y - from.y, dz = toZ - fromZ;
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float step = speed * engine().time().frameTime();
    if (dist == 0 || (step >= 0 && dist <= step)) {
        place(to, toZ);
    } else {
        const float k = step / dist;
        place({from.x + dx * k, from.y + dy * k}, fromZ + dz * k);
    }
}

void MovelOb::place(Vec2 position, float worldZ) {
    SceneObject& self = object();
    if (self.position() != position) self.setPosition(position);
    const float parentZ = self.parent() ? self.parent()->worldZ() : 0;
    self.setZ(worldZ - parentZ);
}

}  // namespace qf
