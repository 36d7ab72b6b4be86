// A picture on the UI canvas: panels, button faces, icons, the transition panel. See UiLayout.h
// for where it sits.
#pragma once

#include <string>

#include "platform/render/Visual.h"

namespace qf {

class UiImage : public Visual {
public:
    static constexpr const char* kTypeName = "UiImage";
    static const FieldList& fieldList();

    std::string picture = "box";  // a PictureBank name
    Vec2 size{100, 100};          // canvas units, before the object's scale
    bool blocksTaps = false;      // hides the buttons behind it from taps (modal panels)
};

}  // namespace qf
