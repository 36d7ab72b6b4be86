// One thing the player did, as an input source reports it and a recording stores it.
#pragma once

#include <string>

#include "platform/scene/Math.h"

namespace qf {

struct InputEvent {
    enum class Kind {
        PointerDown, PointerMove, PointerUp, TouchBegin, TouchMove, TouchEnd, TouchCancel, Back, Tap,
        Suspend,  // the window lost the focus or the app is going to the background
    };
    Kind kind = Kind::PointerMove;
    Vec2 position;       // screen pixels, y down (pointer and touch kinds)
    int finger = 0;      // touch kinds
    std::string target;  // Tap: path of the UI control
};

// Pointer and touch kinds carry a screen position; the others (back, tap, suspend) do not.
inline bool hasPosition(InputEvent::Kind kind) { return kind <= InputEvent::Kind::TouchCancel; }

const char* kindName(InputEvent::Kind kind);
bool kindFromName(const std::string& name, InputEvent::Kind& out);

}  // namespace qf
