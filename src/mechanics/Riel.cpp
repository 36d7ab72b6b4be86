/*
 * Lays the sprite between the two end objects once, at the start, so ends that move later are not
 * followed.
 */
#include "mechanics/Riel.h"

#include <cmath>

#include "platform/render/Sprite.h"

namespace qf {

const FieldList& Riel::fieldList() {
    static const FieldList f = {field("extremo1", &Riel::extremo1), field("extremo2", &Riel::extremo2)};
    return f;
}

// Without both ends the track stays as the scene placed it.
void Riel::onStart() {
    const SceneObject* a = extremo1.get();
    const SceneObject* b = extremo2.get();
    Sprite* sprite = object().get<Sprite>();
    if (!a || !b || !sprite) return;
    const Vec2 from = a->position(), to = b->position();
    const Vec2 along = to - from;
    object().setPosition((from + to) * 0.5f);
    object().setRotation(std::atan2(along.y, along.x) * 180 / 3.14159265f);
    const float scale = std::fabs(object().world().scale.x);
    sprite->size.x = scale > 0 ? along.length() / scale : along.length();
}

}  // namespace qf
