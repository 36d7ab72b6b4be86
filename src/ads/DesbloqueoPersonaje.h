// The watch button of a character's unlock window: the video opens the selected character.
#pragma once

#include "ads/UnlockButton.h"

namespace qf {

class DesbloqueoPersonaje : public WatchButton {
public:
    DesbloqueoPersonaje() : WatchButton(Kind::Personaje) {}
};

}  // namespace qf
