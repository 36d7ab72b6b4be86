// The two buttons of an on/off switch: the on-state button is shown while the setting is on, the
// off-state button while it is off. A missing button is skipped.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace qf {

class SwitchButtons {
public:
    static void show(const ObjectRef& onButton, const ObjectRef& offButton, bool on) {
        if (onButton) onButton->setActive(on);
        if (offButton) offButton->setActive(!on);
    }
};

}  // namespace qf
