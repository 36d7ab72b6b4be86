#include "platform/time/Timers.h"

#include <algorithm>

namespace qf {

namespace {
// Game time is a sum of frame times; this absorbs the rounding of a delay that is a whole
// number of frames.
constexpr double kEpsilon = 1e-6;
}  // namespace

void Timers::invoke(SceneBehaviour& owner, std::string name, double due, std::function<void()> call) {
    calls_.push_back({owner.handleAs<SceneBehaviour>(), std::move(name), due, -1, std::move(call), nextOrder_++});
}

void Timers::invokeRepeating(SceneBehaviour& owner, std::string name, double due, double interval,
                             std::function<void()> call) {
    calls_.push_back({owner.handleAs<SceneBehaviour>(), std::move(name), due, std::max(interval, 0.0),
                      std::move(call), nextOrder_++});
}

void Timers::cancel(const SceneBehaviour& owner, const std::string& name) {
    const auto key = owner.lifeline().get();
    for (auto& c : calls_)
        if (c.owner.key() == key && c.name == name) c.cancelled = true;
}

bool Timers::isInvoking(const SceneBehaviour& owner, const std::string& name) const {
    const auto key = owner.lifeline().get();
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.key() == key && c.name == name && c.owner;
    });
}

void Timers::startSequence(SceneBehaviour& owner, double now, std::vector<SequenceStep> steps) {
    sequences_.push_back({owner.handleAs<SceneBehaviour>(), std::move(steps), 0, now});
}

void Timers::run(double now) {
    // Calls: take the due ones in (due, order) order. Work on indices: a call may add calls, which
    // go to the end and wait for the next run, so a call that schedules itself with no delay runs
    // once a frame instead of for ever.
    const size_t known = calls_.size();
    for (;;) {
        size_t best = calls_.size();
        for (size_t i = 0; i < known; ++i) {
            const Call& c = calls_[i];
            if (c.cancelled || !c.owner || c.due > now + kEpsilon) continue;
            if (best == calls_.size() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.order < calls_[best].order))
                best = i;
        }
        if (best == calls_.size()) break;
        std::function<void()> fn = calls_[best].call;
        if (calls_[best].interval < 0) {
            calls_[best].cancelled = true;
        } else {
            // A zero interval would fire forever within one run; it fires once per run instead.
            calls_[best].due += calls_[best].interval > 0 ? calls_[best].interval : now - calls_[best].due + 1e-3;
            calls_[best].order = nextOrder_++;
        }
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });

    for (size_t i = 0; i < sequences_.size(); ++i) {
        // Steps run while their time has come; a step's action may start another sequence.
        while (sequences_[i].owner && sequences_[i].next < sequences_[i].steps.size() &&
               sequences_[i].due <= now + kEpsilon) {
            SequenceStep step = sequences_[i].steps[sequences_[i].next++];
            sequences_[i].due += step.wait;
            if (step.action) step.action();
        }
    }
    std::erase_if(sequences_, [](const Sequence& s) { return !s.owner || s.next >= s.steps.size(); });
}

}  // namespace qf
