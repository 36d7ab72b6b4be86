// A level piece that slides along a straight rail under the finger, horizontally or vertically,
// and stops short of the rail's two end markers. While it is held, its two rail lines are shown.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class DragAndDrop : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef maximo;  // end marker at the high end (right, or top)
    ObjectRef minimo;  // end marker at the low end (left, or bottom)
    bool isDragging = false;
    // Margin the piece keeps from each end marker, in world units; not scene data.
    static constexpr float distanciaAgarre = 0.26f;
    bool horizontal = true;
    ObjectRef RayaIzquierda;
    ObjectRef RayaDerecha;
    bool isPC = true;  // set in onCreate: false where the piece watches the first touch itself

    void onCreate() override;
    void onPress() override;
    void onRelease() override;
    void onFrame() override;

    // Moves the piece by one frame's offset (piece to pointer, world units) along x or y.
    void MovimientoHorizontal(Vec2 offset);
    void MovimientoVertical(Vec2 offset);

private:
    void grab();
    void drop();
    void showRails(bool shown);
    // Moves by d along world x (onX) or y, within the rail's range.
    void moveAlong(bool onX, float d);
};

}  // namespace qf
