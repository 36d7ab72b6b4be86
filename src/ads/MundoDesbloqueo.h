// The watch button of a world's confirm window: the video opens the world DesbloqueoMunto chose.
#pragma once

#include "ads/UnlockButton.h"

namespace qf {

class MundoDesbloqueo : public WatchButton {
public:
    MundoDesbloqueo() : WatchButton(Kind::Mundo) {}
};

}  // namespace qf
