// The window's input: SDL's mouse, finger and key events turned into the game's input events and
// handed over at the next frame. Mouse events SDL makes up from touches are dropped (touches come
// as touches), fingers get small numbers in the order they touch down, Escape and Android's back
// key are the back key, and losing the focus or going to the background is a suspend.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/input/InputSource.h"

union SDL_Event;

namespace qf {

class SdlInputSource : public InputSource {
public:
    // The game's event for an SDL event of a window of the given size in pixels (finger positions
    // are fractions of it), or nothing when the event is not the player's input. Keeps the finger
    // numbers up to date, so every finger event goes through here, whether it is pushed or not.
    std::optional<InputEvent> translate(const SDL_Event& e, int screenWidth, int screenHeight);
    // Queues an event for the next frame.
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    void poll(uint64_t frame, std::vector<InputEvent>& out) override;

private:
    int beginFinger(int64_t id);
    int fingerNumber(int64_t id) const;

    std::map<int64_t, int> fingers_;  // SDL's finger id -> finger number
    std::vector<InputEvent> queue_;
};

}  // namespace qf
