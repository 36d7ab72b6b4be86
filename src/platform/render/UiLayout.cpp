/*
 * Converts between screen pixels and canvas units and finds the object a tap lands on. A tap
 * becomes a canvas point, the shown objects are walked in drawing order, and each rect is tested
 * by carrying the point into the object's own space. Placement is worked out afresh on each call
 * from the screen size and the scene tree.
 */
#include "platform/render/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UiAnchor.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace qf {

float uiScale(const Engine& engine) {
    const int w = engine.screenWidth();
    const int h = engine.screenHeight();
    // With no screen size, 1 keeps the conversions below from dividing by zero.
    if (w <= 0 || h <= 0) return 1.0f;
    // The smaller ratio keeps both canvas minimums: 1920 x 1080 gives min(1.5, 2.67) = 1.5, so a
    // canvas of 1280 x 720.
    return std::min(static_cast<float>(h) / kCanvasHeight, static_cast<float>(w) / kMinCanvasWidth);
}

Vec2 canvasSize(const Engine& engine) {
    const float s = uiScale(engine);
    return {engine.screenWidth() / s, engine.screenHeight() / s};
}

Vec2 screenToCanvas(const Engine& engine, Vec2 px) {
    const float s = uiScale(engine);
    return {(px.x - engine.screenWidth() * 0.5f) / s, (engine.screenHeight() * 0.5f - px.y) / s};
}

Vec2 canvasToScreen(const Engine& engine, Vec2 c) {
    const float s = uiScale(engine);
    return {engine.screenWidth() * 0.5f + c.x * s, engine.screenHeight() * 0.5f - c.y * s};
}

Transform2D canvasTransform(const SceneObject& object) {
    Transform2D local = object.local();
    auto* anchor = object.get<UiAnchor>();
    if (anchor && anchor->enabled()) {
        const Vec2 half = canvasSize(object.engine()) * 0.5f;
        // The parent's transform is left out altogether; the object's own rotation and scale still
        // count.
        local.position += Vec2{anchor->anchor.x * half.x, anchor->anchor.y * half.y};
        return local;
    }
    return object.parent() ? canvasTransform(*object.parent()).combine(local) : local;
}

Vec2 buttonSize(const SceneObject& object) {
    // One non-zero side is enough to use the button's own size, so (200, 0) does not fall back to
    // the image.
    if (auto* b = object.get<UiButton>(); b && (b->size.x != 0 || b->size.y != 0)) return b->size;
    if (auto* i = object.get<UiImage>()) return i->size;
    if (auto* t = object.get<UiText>()) return t->size;
    return {};
}

bool uiRectContains(const SceneObject& object, Vec2 size, Vec2 canvasPoint) {
    const Transform2D t = canvasTransform(object);
    if (t.scale.x == 0 || t.scale.y == 0) return false;
    const Vec2 p = t.invert(canvasPoint);
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

namespace {
void visitTree(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) visitTree(*o.child(i), visit);
}
}  // namespace

void forEachShownObject(const Engine& engine, const std::function<void(SceneObject&)>& visit) {
    for (SceneObject* root : engine.roots())
        if (root) visitTree(*root, visit);
}

SceneObject* uiControlAt(Engine& engine, Vec2 screenPx) {
    const Vec2 point = screenToCanvas(engine, screenPx);
    SceneObject* hit = nullptr;
    forEachShownObject(engine, [&](SceneObject& o) {
        // The last match in drawing order wins. The image is tested before the button on the same
        // object, so a blocking panel clears what lies behind it but can still be a button itself.
        if (auto* image = o.get<UiImage>(); image && image->isLive() && image->blocksTaps &&
                                            uiRectContains(o, image->size, point))
            hit = nullptr;
        auto* button = o.get<UiButton>();
        if (button && button->isLive() && button->interactable && uiRectContains(o, buttonSize(o), point))
            hit = &o;
    });
    return hit;
}

}  // namespace qf
