#include "level/OutOfView.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace qf {

const FieldList& OutOfView::fieldList() {
    static const FieldList f = {};
    return f;
}

void OutOfView::onCreate() {
    for (auto& handle : boxes_) {
        auto& box = object().add<BoxCollider>();
        box.setTrigger(true);
        handle = box.handleAs<BoxCollider>();
    }
    fit();
}

// The screen fit sets the camera in its own onStart, and a window may be resized at any time.
void OutOfView::onStart() { fit(); }
void OutOfView::onFrame() { fit(); }

void OutOfView::fit() {
    const Camera* camera = engine().mainCamera();
    if (!camera) return;
    const Vec2 centre = camera->object().position();
    const Vec2 half{camera->halfWidth(), camera->orthographicSize};
    if (centre == centre_ && half == half_) return;
    centre_ = centre;
    half_ = half;
    // The sides reach from the bottom box's depth to a view's height above the top, for a body
    // thrown over the top that comes down outside; the bottom box lies between them.
    const float d = kDepth;
    const float low = centre.y - half.y - d, high = centre.y + 3 * half.y;
    struct Box {
        Vec2 centre, size;
    };
    const Box wanted[3] = {{{centre.x, centre.y - half.y - d / 2}, {2 * half.x, d}},
                           {{centre.x - half.x - d / 2, (low + high) / 2}, {d, high - low}},
                           {{centre.x + half.x + d / 2, (low + high) / 2}, {d, high - low}}};
    const Transform2D world = object().world();
    for (size_t i = 0; i < boxes_.size(); ++i) {
        BoxCollider* box = boxes_[i].get();
        if (!box) continue;
        box->offset = world.invert(wanted[i].centre);
        box->size = wanted[i].size;
        box->rebuild();
    }
}

}  // namespace qf
