// Asks before a level's video: opens the confirm window. The level target was set when the locked
// level was tapped.
#pragma once

#include "ads/UnlockButton.h"

namespace qf {

class DesbloqueoNivel : public UnlockButton {
public:
    static const FieldList& fieldList();

    ObjectRef ventanaConfirm;  // optional

    void onTap() override;
};

}  // namespace qf
