// The game in a desktop (or phone) window: SDL events to input, frames timed by the clock, drawing.
#pragma once

#include <string>

namespace qf {

class Engine;

struct WindowOptions {
    std::string title = "Quillfen";
    // When set, every frame runs exactly 1/60 s and what the player did is written here as an
    // input script at the end, so a headless replay is the same run.
    std::string recordFile;
};

// Runs until the window is closed or the game quits; returns the process exit code.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace qf
