/*
 * Turns each frame's real seconds into game seconds through a scale held at zero or above, and
 * traces the scale only when it changes.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/services/Trace.h"

namespace qf {

void Time::setTimeScale(float scale) {
    scale = std::max(scale, 0.0f);
    if (scale == timeScale_) return;
    timeScale_ = scale;
    trace_.emit("time_scale", {{"value", static_cast<double>(scale)}});
}

void Time::beginFrame(float realSeconds) {
    unscaledFrameTime_ = realSeconds;
    frameTime_ = realSeconds * timeScale_;
    now_ += frameTime_;
}

}  // namespace qf
