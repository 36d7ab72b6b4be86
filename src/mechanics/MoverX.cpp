/*
 * Moves a piece between two markers, with moPositivo as the state kept from frame to frame.
 * onFrame compares x with the marker ahead, then either sets direction.x and calls move, or flips
 * moPositivo.
 */
#include "mechanics/MoverX.h"

#include "mechanics/PieceMotion.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

const FieldList& MoverX::fieldList() {
    static const FieldList f = {
        field("speed", &MoverX::speed),
        field("direction", &MoverX::direction),
        field("puntoMinimo", &MoverX::puntoMinimo),
        field("PuntoMaximo", &MoverX::PuntoMaximo),
        field("moPositivo", &MoverX::moPositivo),
    };
    return f;
}

// A missing marker stops the piece where it is.
void MoverX::onFrame() {
    const SceneObject* low = puntoMinimo.get();
    const SceneObject* high = PuntoMaximo.get();
    if (!low || !high) return;
    const float x = object().position().x;
    if (moPositivo) {
        if (x <= high->position().x) {
            direction.x = 1;
            move();
        } else {
            // The flip takes a frame without movement; the piece heads back on the next one.
            moPositivo = false;
        }
    } else {
        if (x >= low->position().x) {
            direction.x = -1;
            move();
        } else {
            moPositivo = true;
        }
    }
}

void MoverX::move() {
    const float length = direction.length();  // never 0: x is +1 or -1
    // Dividing by the length keeps the speed the same on a slant: direction (1, 1) moves about
    // 0.71 of the distance on each axis.
    const float step = speed * engine().time().frameTime() / length;
    PieceMotion::translateOwn(object(), {direction.x * step, direction.y * step});
}

}  // namespace qf
