// Pins a UI object to a point of the screen (a corner, an edge, the centre) instead of its parent,
// so that corner buttons stay in their corners on every aspect ratio. See UiLayout.h.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qf {

class UiAnchor : public Component {
public:
    static constexpr const char* kTypeName = "UiAnchor";
    static const FieldList& fieldList();

    // (-1, 1): top-left corner, (0, 0): screen centre, (1, -1): bottom-right corner. The object's
    // position is then an offset from that point, in canvas units.
    Vec2 anchor{0, 0};
};

}  // namespace qf
