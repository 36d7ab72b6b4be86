// The quick world unlock: makes its world the target and plays the video at once, with no window.
// Without a video it clicks whatever the sound switch says and shows the no-video panel.
#pragma once

#include <cstdint>

#include "ads/UnlockButton.h"

namespace qf {

class MundoRapidoDesbloqueo : public UnlockButton {
public:
    static const FieldList& fieldList();

    ObjectRef menuSinVideo;  // the no-video panel
    std::int32_t IDMundo = 1;

    void onTap() override;
};

}  // namespace qf
