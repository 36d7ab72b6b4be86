// The desktop test ad's words in the device language, for the window that draws it.
#pragma once

#include "platform/services/AdsSdk.h"

namespace qf {

// From Config.idioma; the engine's English defaults while there is no table or for an empty word.
AdOverlayWords adOverlayWords();

}  // namespace qf
