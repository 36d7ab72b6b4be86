// The watch button of a level's offer window: the video opens the locked level that was tapped.
#pragma once

#include "ads/UnlockButton.h"

namespace qf {

class LavelDesbloqueo : public WatchButton {
public:
    LavelDesbloqueo() : WatchButton(Kind::Nivel) {}
};

}  // namespace qf
