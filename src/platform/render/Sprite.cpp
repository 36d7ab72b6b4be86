/*
 * Publishes the sprite's fields by name and sums depth along the parents: z -1 under a parent at z
 * 5 sorts at 4.
 */
#include "platform/render/Sprite.h"

#include "platform/scene/SceneObject.h"

namespace qf {

const FieldList& Sprite::fieldList() {
    static const FieldList f = {field("picture", &Sprite::picture), field("color", &Sprite::color),
                                field("size", &Sprite::size), field("order", &Sprite::order)};
    return f;
}

float worldZ(const SceneObject& object) {
    float z = 0;
    for (const SceneObject* o = &object; o; o = o->parent()) z += o->z();
    return z;
}

}  // namespace qf
