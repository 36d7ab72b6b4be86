// Rules a level is held to beyond being won, each looked at on the live scene: the colour code
// (ColourCode.h), pieces kept inside the view, solutions kept clear of the HUD's buttons, and
// what kinds of action a solution takes. Each returns one message per problem, naming the object
// or the action.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ColourCode.h"
#include "platform/input/ScriptedInput.h"

namespace qf {

class Engine;

// Pixels at 1280x720 between the first point of a solution's action and a HUD button's rect.
inline constexpr float kHudMargin = 80;

std::vector<std::string> colourCodeProblems(Engine& engine);

// The pieces, stars, ship and ropes with a sprite reaching past the view (`screen` names the
// screen shape in the messages).
std::vector<std::string> piecesOutOfView(Engine& engine, const std::string& screen);

// The actions of `script` whose first point lies within kHudMargin of a HUD button (the HUD's
// UiButtons, and its star bar), on the script's own screen.
std::vector<std::string> actionsNearHud(Engine& engine, const InputScript& script);

// Follows a solution's play frame by frame and tells, for each of its actions, what it did: cut
// a rope, slid a slide, turned or removed a piece by a tap.
class ActionEffects {
public:
    enum class Kind { Cut, Slide, Turn, Remove };
    explicit ActionEffects(const InputScript& script);
    void watch(Engine& engine, long frame);
    // Actions that did something, and the kinds among them.
    int actions() const { return static_cast<int>(kinds_.size()); }
    int kinds() const;

private:
    struct Span {
        long first = 0, last = 0;
    };
    std::vector<Span> spans_;
    std::map<int, std::vector<Kind>> kinds_;  // by action
    int hinges_ = -1;
    std::map<const void*, float> turns_;   // turned object, last rotation
    std::map<const void*, bool> removes_;  // removed object, last active
};

}  // namespace qf
