// The game in a desktop (or phone) window: SDL events to input, frames timed by the clock and
// paced to the display, drawing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/ScriptedInput.h"
#include "platform/services/AdsSdk.h"

struct SDL_Renderer;
struct SDL_Window;

namespace qf {

class Engine;

struct WindowOptions {
    std::string title = "Quillfen";
    int width = 1280, height = 720;
    // When set, every frame runs exactly 1/60 s and what the player did is written here as an
    // input script at the end, so a headless replay is the same run.
    std::string recordFile;
    // Quit after this many frames (measurements); -1 runs until the window is closed.
    long frames = -1;
    // When set, the game hears this script instead of the player (measurements of a whole walk);
    // the window's own events still close and resize it.
    std::optional<InputScript> script;
    // The words of a test ad, asked each time one is drawn; unset, the English defaults.
    std::function<AdOverlayWords()> adWords;
};

class Window {
public:
    // Opens SDL's video, the window and its renderer, before the engine starts, so that a machine
    // without a display is told so at once. Drivers that show nothing (offscreen, dummy) do not
    // count as a display. On failure nothing stays open and `error` is one line.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs the engine until the window is closed, the game quits or the frames are done; returns
    // the process exit code. Frames are held to the display's refresh rate (FramePacer). With the
    // environment variable QUILLFEN_MARK_FIRST_FRAME=1 the line "first frame" goes to stdout once
    // the first frame is presented, to measure the cold start; with QUILLFEN_DRAW_EVERY_FRAME=1
    // a frame like the last one is drawn and presented all the same, to measure drawing; with
    // QUILLFEN_FRAME_LOG=FILE each frame's CPU time on the game's thread (the pacing's wait left
    // out) is written to FILE at the end, a line per frame: "FRAME SCENE UPDATE DRAW PRESENT" in
    // microseconds: events and the engine's frame; drawing, the ad overlay and preparing ahead;
    // the present, where a GL driver does its own part of the drawing.
    int run(Engine& engine);

private:
    Window(WindowOptions options, SDL_Window* window, SDL_Renderer* renderer)
        : options_(std::move(options)), window_(window), renderer_(renderer) {}

    WindowOptions options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

}  // namespace qf
