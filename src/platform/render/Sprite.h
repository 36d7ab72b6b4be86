// A picture in the world at its object's world transform: the level's pieces, the player body,
// ropes, backdrops. Drawn back to front: larger world z first (the camera looks along +z, so a
// smaller z is nearer), then smaller `order` first among equal z, then scene order.
// World z is the sum of the z of the object and its ancestors.
#pragma once

#include <string>

#include "platform/render/Visual.h"

namespace qf {

class Sprite : public Visual {
public:
    static constexpr const char* kTypeName = "Sprite";
    static const FieldList& fieldList();

    std::string picture = "box";  // a PictureBank name
    Vec2 size{1, 1};              // world units, before the object's scale
    int order = 0;
};

// The z the sprite order uses: the object's z plus its ancestors'.
float worldZ(const SceneObject& object);

}  // namespace qf
