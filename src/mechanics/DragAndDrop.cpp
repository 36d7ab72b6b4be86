#include "mechanics/DragAndDrop.h"

#include "mechanics/PieceMotion.h"
#include "mechanics/TouchPick.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Services.h"

namespace qf {

const qf::FieldList& DragAndDrop::fieldList() {
    static const qf::FieldList f = {
        qf::field("maximo", &DragAndDrop::maximo),
        qf::field("minimo", &DragAndDrop::minimo),
        qf::field("isDragging", &DragAndDrop::isDragging),
        qf::field("horizontal", &DragAndDrop::horizontal),
        qf::field("RayaIzquierda", &DragAndDrop::RayaIzquierda),
        qf::field("RayaDerecha", &DragAndDrop::RayaDerecha),
        qf::field("isPC", &DragAndDrop::isPC),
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
    qf::SceneObject* left = RayaIzquierda.get();
    qf::SceneObject* right = RayaDerecha.get();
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
    const qf::Camera* camera = engine().mainCamera();
    if (!camera) return;
    const qf::Vec2 offset = camera->screenToWorld(engine().input().pointerPosition()) - object().position();
    if (horizontal)
        MovimientoHorizontal(offset);
    else
        MovimientoVertical(offset);
}

void DragAndDrop::MovimientoHorizontal(qf::Vec2 offset) { moveAlong(true, offset.x); }
void DragAndDrop::MovimientoVertical(qf::Vec2 offset) { moveAlong(false, offset.y); }

// A move toward minimo that would end below low lands on low, one toward maximo that would end
// above high lands on high; so from outside the range a move back toward it is applied whole.
// Without both markers the piece stays put.
void DragAndDrop::moveAlong(bool onX, float d) {
    const qf::SceneObject* lowMarker = minimo.get();
    const qf::SceneObject* highMarker = maximo.get();
    if (!lowMarker || !highMarker || d == 0) return;
    auto axis = [onX](qf::Vec2 v) { return onX ? v.x : v.y; };
    const float p = axis(object().position());
    const float low = axis(lowMarker->position()) + distanciaAgarre;
    const float high = axis(highMarker->position()) - distanciaAgarre;
    const float move = d < 0 ? (p + d >= low ? d : low - p) : (p + d <= high ? d : high - p);
    PieceMotion::translateOwn(object(), onX ? qf::Vec2{move, 0} : qf::Vec2{0, move});
}

}  // namespace qf
