/*
 * Places objects directly, by a delta in their own axes or by an angle.
 */
#include "mechanics/PieceMotion.h"

#include <cmath>

#include "platform/scene/SceneObject.h"

namespace qf {

void PieceMotion::translateOwn(SceneObject& object, Vec2 delta) {
    object.translate(qf::rotate(delta, object.rotation()));
}

void PieceMotion::turn(SceneObject& object, float degrees) {
    // Wraps to the nearest turn: 170 + 30 = 200 is stored as -160.
    object.setLocalRotation(std::remainder(object.local().rotation + degrees, 360.0f));
}

}  // namespace qf
