// Asks before a world's video: opens the confirm window and makes this button's world the target.
#pragma once

#include <cstdint>

#include "ads/UnlockButton.h"

namespace qf {

class DesbloqueoMunto : public UnlockButton {
public:
    static const FieldList& fieldList();

    ObjectRef ventanaConfirm;  // the confirm window, holding a MundoDesbloqueo; optional
    std::int32_t IDMundo = 1;

    void onTap() override;
};

}  // namespace qf
