#include "mechanics/DragAndDrop.h"

#include "mechanics/PieceMotion.h"
#include "mechanics/TouchPick.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace qf {

const FieldList& DragAndDrop::fieldList() {
    static const FieldList f = {
        field("maximo", &DragAndDrop::maximo),
        field("minimo", &DragAndDrop::minimo),
        field("isDragging", &DragAndDrop::isDragging),
        field("horizontal", &DragAndDrop::horizontal),
        field("RayaIzquierda", &DragAndDrop::RayaIzquierda),
        field("RayaDerecha", &DragAndDrop::RayaDerecha),
        field("isPC", &DragAndDrop::isPC),
    };
    return f;
}

void DragAndDrop::onCreate() { isPC = engine().services().isDesktopEditor(); }

// The pointer path acts on every platform; grab and drop are idempotent, so a touch screen that
// also grabs through the touch handling in the same frame changes nothing more.
void DragAndDrop::onPress() { grab(); }
void DragAndDrop::onRelease() { drop(); }

void DragAndDrop::grab() {
    showRails(true);
    isDragging = true;
}

void DragAndDrop::drop() {
    showRails(false);
    isDragging = false;
}

void DragAndDrop::showRails(bool shown) {
    SceneObject* left = RayaIzquierda.get();
    SceneObject* right = RayaDerecha.get();
    if (!left || !right) return;
    left->setActive(shown);
    right->setActive(shown);
}

void DragAndDrop::onFrame() {
    if (!isPC) {
        if (TouchPick::firstTouchBeganOn(object()))
            grab();
        else if (TouchPick::firstTouchEnded(object()))
            drop();
    }
    if (!isDragging) return;
    const Camera* camera = engine().mainCamera();
    if (!camera) return;
    const Vec2 offset = camera->screenToWorld(engine().input().pointerPosition()) - object().position();
    if (horizontal)
        MovimientoHorizontal(offset);
    else
        MovimientoVertical(offset);
}

void DragAndDrop::MovimientoHorizontal(Vec2 offset) { moveAlong(true, offset.x); }
void DragAndDrop::MovimientoVertical(Vec2 offset) { moveAlong(false, offset.y); }

// A move toward minimo that would end below low lands on low, one toward maximo that would end
// above high lands on high; so from outside the range a move back toward it is applied whole.
// Without both markers the piece stays put.
void DragAndDrop::moveAlong(bool onX, float d) {
    const SceneObject* lowMarker = minimo.get();
    const SceneObject* highMarker = maximo.get();
    if (!lowMarker || !highMarker || d == 0) return;
    auto axis = [onX](Vec2 v) { return onX ? v.x : v.y; };
    const float p = axis(object().position());
    const float low = axis(lowMarker->position()) + distanciaAgarre;
    const float high = axis(highMarker->position()) - distanciaAgarre;
    const float move = d < 0 ? (p + d >= low ? d : low - p) : (p + d <= high ? d : high - p);
    PieceMotion::translateOwn(object(), onX ? Vec2{move, 0} : Vec2{0, move});
}

}  // namespace qf
