/*
 * Turns its object every frame by frame time times speed: at 400, a 0.02 s frame adds 8 degrees.
 */
#include "mechanics/GirarContinua.h"

#include "mechanics/PieceMotion.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

const FieldList& GirarContinua::fieldList() {
    static const FieldList f = {field("speed", &GirarContinua::speed)};
    return f;
}

void GirarContinua::onFrame() { PieceMotion::turn(object(), engine().time().frameTime() * static_cast<float>(speed)); }

}  // namespace qf
