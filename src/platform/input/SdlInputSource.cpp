/*
 * Translates SDL events one at a time and holds the results until the engine polls. translate only
 * returns an event; the caller decides whether to push it, and poll hands over what was pushed.
 * The finger map lasts between events: a number is given at touch down, looked up for moves and
 * freed at touch up.
 */
#include "platform/input/SdlInputSource.h"

#include <algorithm>

#include <SDL.h>

namespace qf {

// Takes the smallest number not in use: with 0 and 1 down, lifting 0 lets the next finger be 0
// while the other stays 1.
int SdlInputSource::beginFinger(int64_t id) {
    int n = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; })) ++n;
    fingers_[id] = n;
    return n;
}

int SdlInputSource::fingerNumber(int64_t id) const {
    auto it = fingers_.find(id);
    return it == fingers_.end() ? -1 : it->second;
}

std::optional<InputEvent> SdlInputSource::translate(const SDL_Event& e, int screenWidth, int screenHeight) {
    using K = InputEvent::Kind;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    auto finger = [&](K kind, int n) -> std::optional<InputEvent> {
        if (n < 0) return std::nullopt;  // a finger that went down before we watched
        // An x of 0.5 in a window 1280 wide gives 640.
        return InputEvent{kind, {e.tfinger.x * w, e.tfinger.y * h}, n, {}};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return InputEvent{e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
                              {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0, {}};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return InputEvent{K::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0, {}};
        case SDL_FINGERDOWN:
            // A repeated down for a known id is dropped; beginFinger would give the finger a new
            // number in mid-touch.
            if (fingerNumber(e.tfinger.fingerId) >= 0) return std::nullopt;
            return finger(K::TouchBegin, beginFinger(e.tfinger.fingerId));
        case SDL_FINGERMOTION:
            return finger(K::TouchMove, fingerNumber(e.tfinger.fingerId));
        case SDL_FINGERUP: {
            // Read before the erase, which forgets the number.
            const int n = fingerNumber(e.tfinger.fingerId);
            fingers_.erase(e.tfinger.fingerId);
            return finger(K::TouchEnd, n);
        }
        case SDL_KEYDOWN:
            // A held key sends repeats; only the first press counts.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                return InputEvent{K::Back, {}, 0, {}};
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent{K::Suspend, {}, 0, {}};
            return std::nullopt;
        case SDL_APP_WILLENTERBACKGROUND:
            return InputEvent{K::Suspend, {}, 0, {}};
        default:
            return std::nullopt;
    }
}

// The frame number is not needed: clearing the queue delivers each event once.
void SdlInputSource::poll(uint64_t, std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

}  // namespace qf
