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

// Events pushed by the window's event loop, handed over at the next poll.
class QueuedInputSource : public InputSource {
public:
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    void poll(uint64_t, std::vector<InputEvent>& out) override {
        out.insert(out.end(), queue_.begin(), queue_.end());
        queue_.clear();
    }

private:
    std::vector<InputEvent> queue_;
};

}  // namespace qf
