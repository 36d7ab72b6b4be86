// Delayed calls, repeating calls and timed sequences on game time. Each belongs to a behaviour and
// holds only a handle to it. When they run, and while which objects, is written on SceneBehaviour
// (step 5 of the frame).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Timers {
public:
    void invoke(SceneBehaviour& owner, std::string name, double due, std::function<void()> call);
    void invokeRepeating(SceneBehaviour& owner, std::string name, double due, double interval,
                         std::function<void()> call);
    void cancel(const SceneBehaviour& owner, const std::string& name);
    bool isInvoking(const SceneBehaviour& owner, const std::string& name) const;
    void startSequence(SceneBehaviour& owner, double now, std::vector<SequenceStep> steps);

    // Runs everything due at game time `now`, in due order; calls made meanwhile wait for the next run.
    void run(double now);
    size_t pending() const { return calls_.size() + sequences_.size(); }

private:
    struct Call {
        Handle<SceneBehaviour> owner;
        std::string name;
        double due;
        double interval;  // < 0: once
        std::function<void()> call;
        uint64_t order;
        bool cancelled = false;
    };
    struct Sequence {
        Handle<SceneBehaviour> owner;
        std::vector<SequenceStep> steps;
        size_t next = 0;
        double due;
    };
    std::vector<Call> calls_;
    std::vector<Sequence> sequences_;
    uint64_t nextOrder_ = 0;
};

}  // namespace qf
