// Where input comes from: the SDL window, or a script for headless runs. Both hand the engine the
// events of one frame through the same call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace qf {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events of frame `frame` to `out`.
    virtual void poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace qf
