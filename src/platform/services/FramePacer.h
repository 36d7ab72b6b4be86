// Frames held to the display's rate by a deadline and a sleep, so a window loop idles between
// frames whether or not presenting waits for the display.
#pragma once

#include <chrono>

struct SDL_Window;

namespace qf {

class FramePacer {
public:
    // framesPerSecond <= 0: no cap, wait() returns at once.
    explicit FramePacer(double framesPerSecond);
    // At the refresh rate of the window's display (2% above it), unless the environment variable
    // QUILLFEN_NO_FRAME_CAP=1 lifts the cap to measure how fast drawing can go.
    static FramePacer forWindow(SDL_Window* window);
    // Sleeps until the end of the current frame's time slot. A loop that fell a whole frame behind
    // starts afresh from now rather than rushing to catch up.
    void wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_{};
    Clock::time_point deadline_;
};

// The refresh rate of the display the window is on, 60 when SDL does not know it.
double displayRefreshRate(SDL_Window* window);

}  // namespace qf
