// The window's SDL events as the game's input: which events count, finger numbers, positions.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/input/SdlInputSource.h"

namespace qf::test {
namespace {

using K = InputEvent::Kind;

// The event is zeroed first, so fields not set here read as 0. SDL marks mouse events it makes up
// from touches with SDL_TOUCH_MOUSEID in `which`. The fixed position (30, 40) is what the table
// test expects back.
SDL_Event mouseButton(Uint32 type, Uint8 button, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = 30;
    e.button.y = 40;
    return e;
}
// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.25f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A non-zero repeat marks the further key-downs SDL sends while a key is held.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}
SDL_Event ofType(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlInputSource, TurnsThePlayersEventsIntoInputAndLeavesTheRest) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::optional<K> kind;
    };
    // The two motion events leave their position at 0, which is why the position check below skips
    // PointerMove.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event touchMotion = motion;
    touchMotion.motion.which = SDL_TOUCH_MOUSEID;
    // nullopt means translate() leaves the event alone. Made-up mouse events must be dropped
    // because the finger events already report the same touch, and it would count twice.
    const Case cases[] = {
        {"left press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), K::PointerDown},
        {"left release", mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), K::PointerUp},
        {"right press", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), std::nullopt},
        {"press made up from a touch", mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         std::nullopt},
        {"mouse motion", motion, K::PointerMove},
        {"motion made up from a touch", touchMotion, std::nullopt},
        {"escape", key(SDLK_ESCAPE), K::Back},
        {"android back", key(SDLK_AC_BACK), K::Back},
        {"escape held down", key(SDLK_ESCAPE, 1), std::nullopt},
        {"F1 (the window's)", key(SDLK_F1), std::nullopt},
        {"focus lost", window(SDL_WINDOWEVENT_FOCUS_LOST), K::Suspend},
        {"going to the background", ofType(SDL_APP_WILLENTERBACKGROUND), K::Suspend},
        {"focus gained", window(SDL_WINDOWEVENT_FOCUS_GAINED), std::nullopt},
        {"resize", window(SDL_WINDOWEVENT_SIZE_CHANGED), std::nullopt},
        {"quit", ofType(SDL_QUIT), std::nullopt},
        {"move of a finger never seen down", finger(SDL_FINGERMOTION, 99), std::nullopt},
        {"lift of a finger never seen down", finger(SDL_FINGERUP, 99), std::nullopt},
    };
    for (const auto& c : cases) {
        // A new source for each case, so no finger or button from an earlier row can change the
        // result.
        SdlInputSource source;
        const auto got = source.translate(c.event, 800, 600);
        EXPECT_EQ(got ? std::optional<K>(got->kind) : std::nullopt, c.kind) << c.what;
        if (got && hasPosition(got->kind) && got->kind != K::PointerMove) {
            EXPECT_EQ(got->position, (Vec2{30, 40})) << c.what;
        }
    }
}

TEST(SdlInputSource, FingersAreNumberedInTheOrderTheyTouchAndFreeNumbersAreReused) {
    SdlInputSource source;
    // Gives -1 when the event is ignored, which no real finger number can be.
    auto number = [&](const SDL_Event& e) {
        auto got = source.translate(e, 800, 600);
        return got ? got->finger : -1;
    };
    EXPECT_EQ(number(finger(SDL_FINGERDOWN, 501)), 0);
    EXPECT_EQ(number(finger(SDL_FINGERDOWN, 777)), 1);
    EXPECT_EQ(number(finger(SDL_FINGERDOWN, 501)), -1);  // already down
    EXPECT_EQ(number(finger(SDL_FINGERUP, 501)), 0);
    EXPECT_EQ(number(finger(SDL_FINGERMOTION, 501)), -1);  // lifted
    // 501 was lifted and freed 0, so the new finger takes 0, the lowest free number, while 777
    // keeps its 1.
    EXPECT_EQ(number(finger(SDL_FINGERDOWN, 42)), 0);
    EXPECT_EQ(number(finger(SDL_FINGERMOTION, 777)), 1);

    const auto moved = source.translate(finger(SDL_FINGERMOTION, 42, 0.25f, 0.5f), 800, 600);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->kind, K::TouchMove);
    // 0.25 * 800 = 200 and 0.5 * 600 = 300.
    EXPECT_EQ(moved->position, (Vec2{200, 300}));  // fractions of the window
}

}  // namespace
}  // namespace qf::test
