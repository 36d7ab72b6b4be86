// A random player for the level probe: from a seed, it swipes across ropes, presses the pieces
// that answer to a tap and drags slides along their rails, at random moments, as many actions as
// its seed gives it. Each action is planned when it starts, on the scene as it stands then (a rope
// is swiped where it hangs at that moment). What it did is kept as an input script, so a run can
// be replayed headless.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInput.h"

namespace qf {

class Engine;

class RandomPlayer : public InputSource {
public:
    static constexpr int kScreenWidth = 1280, kScreenHeight = 720;
    static constexpr int kMostActions = 6;

    RandomPlayer(Engine& engine, uint32_t seed);
    void poll(uint64_t frame, std::vector<InputEvent>& out) override;

    // No action under way and none to come: its budget is spent or nothing is left to act on.
    bool done() const { return actionsLeft_ == 0 && pending_.empty(); }
    const InputScript& played() const { return played_; }

private:
    int uniform(int low, int high);  // low..high, the same on every standard library
    double unit();                   // [0, 1)
    bool plan(uint64_t frame);       // the next action's events from `frame`; false: nothing to act on
    void add(uint64_t frame, InputEvent::Kind kind, float x, float y);

    Engine& engine_;
    std::mt19937 random_;
    int actionsLeft_;
    uint64_t nextAction_;
    std::deque<std::pair<uint64_t, InputEvent>> pending_;
    InputScript played_;
};

}  // namespace qf
