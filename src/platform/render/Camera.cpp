/*
 * Converts between screen pixels and world units, with each conversion built on pixelsPerUnit so
 * that both directions agree.
 */
#include "platform/render/Camera.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace qf {

const FieldList& Camera::fieldList() {
    static const FieldList f = {field("orthographicSize", &Camera::orthographicSize),
                                field("background", &Camera::background)};
    return f;
}

float Camera::pixelsPerUnit() const {
    // Keeps the scale finite and positive for a zero or negative size.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return static_cast<float>(engine().screenHeight()) / (2 * size);
}

float Camera::halfWidth() const { return engine().screenWidth() / (2 * pixelsPerUnit()); }

// With a screen 1000 pixels high and a size of 5 there are 100 pixels per unit, so a point 200
// pixels above the middle lies 2 units above the centre.
Vec2 Camera::screenToWorld(Vec2 px) const {
    const float ppu = pixelsPerUnit();
    const Vec2 centre = object().position();
    return {centre.x + (px.x - engine().screenWidth() * 0.5f) / ppu,
            centre.y + (engine().screenHeight() * 0.5f - px.y) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    const float ppu = pixelsPerUnit();
    const Vec2 centre = object().position();
    return {engine().screenWidth() * 0.5f + (world.x - centre.x) * ppu,
            engine().screenHeight() * 0.5f - (world.y - centre.y) * ppu};
}

}  // namespace qf
