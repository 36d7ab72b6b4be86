#include "platform/services/FramePacer.h"

#include <string_view>
#include <thread>

#include <SDL.h>

namespace qf {

FramePacer::FramePacer(double framesPerSecond) : deadline_(Clock::now()) {
    if (framesPerSecond > 0)
        period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
}

FramePacer FramePacer::forWindow(SDL_Window* window) {
    const char* noCap = SDL_getenv("QUILLFEN_NO_FRAME_CAP");
    if (noCap && std::string_view(noCap) == "1") return FramePacer(0);
    // A little faster than the display, whose rate SDL rounds to whole hertz: where vsync works the
    // present does the waiting, and a sleep can never make a frame miss its refresh.
    return FramePacer(displayRefreshRate(window) * 1.02);
}

void FramePacer::wait() {
    if (period_ == Clock::duration::zero()) return;
    deadline_ += period_;
    const auto now = Clock::now();
    if (now >= deadline_ + period_) {
        deadline_ = now;
        return;
    }
    std::this_thread::sleep_until(deadline_);
}

double displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

}  // namespace qf
