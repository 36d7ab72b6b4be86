// A tappable UI control. Input dispatch asks uiControlAt() which button a tap is on and sends
// onTap to the behaviours of that button's object. See UiLayout.h for the rect it answers in.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qf {

class UiButton : public Component {
public:
    static constexpr const char* kTypeName = "UiButton";
    static const FieldList& fieldList();

    bool interactable = true;
    Vec2 size{0, 0};  // canvas units; (0, 0): the size of the UiImage (else UiText) on the object
};

}  // namespace qf
