// Frame time and time scale. Game time advances by the scaled frame time; time scale 0 stops
// physics, timers and animations while input and onFrame go on.
#pragma once

#include <cstdint>

namespace qf {

class Trace;

// The one fixed frame: a physics step, a headless or recorded frame, a test's hand-fed frame.
inline constexpr float kFixedFrame = 1.0f / 60.0f;

class Time {
public:
    explicit Time(Trace& trace) : trace_(trace) {}

    // Scaled seconds of the last frame, and the real seconds it took.
    float frameTime() const { return frameTime_; }
    float unscaledFrameTime() const { return unscaledFrameTime_; }
    // Scaled seconds since the engine started.
    double now() const { return now_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);

    void beginFrame(float realSeconds);

private:
    Trace& trace_;
    float frameTime_ = 0;
    float unscaledFrameTime_ = 0;
    float timeScale_ = 1;
    double now_ = 0;
};

}  // namespace qf
