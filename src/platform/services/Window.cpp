#include "platform/services/Window.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string_view>

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdOverlayView.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/FramePacer.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

namespace {

// Writes beside the target and renames at the end, so a write that fails halfway leaves an earlier
// recording as it was. The inner block closes the stream before the rename.
bool writeScript(const std::string& path, const InputScript& script) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << writeInputScript(script);
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// CPU time of the calling thread, in microseconds.
long threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A frame's CPU time in its three parts: the game's update (events, the engine's frame), its
// drawing (the draw list and the calls that hand it to SDL, then preparing ahead) and the
// present, where a GL driver does its own share of the work.
struct FrameCost {
    uint64_t frame;
    std::string scene;
    long update, draw, present;
};

bool writeFrameLog(const std::string& path, const std::vector<FrameCost>& costs) {
    std::ofstream out(path, std::ios::trunc);
    for (const FrameCost& c : costs)
        out << c.frame << ' ' << c.scene << ' ' << c.update << ' ' << c.draw << ' ' << c.present << '\n';
    return static_cast<bool>(out.flush());
}

// Preparing ahead (Renderer::prepareAhead) goes on until the frame's own work, the present left
// out, has taken this long: the rest of a millisecond is kept for the overshoot of the last
// picture or text made, which is not cut short.
constexpr double kAheadUntil = 0.0004;

// A null driver name counts as showing something, so the messages that build a string from the
// name run only for a real one.
bool showsNothing(const char* driver) {
    const std::string_view name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool closesAd(const InputEvent& e, const SDL_Rect& closeButton) {
    using K = InputEvent::Kind;
    const SDL_Point at{static_cast<int>(e.position.x), static_cast<int>(e.position.y)};
    return e.kind == K::Back ||
           ((e.kind == K::PointerDown || e.kind == K::TouchBegin) && SDL_PointInRect(&at, &closeButton));
}

// Asks SDL for the drivers that show a window, in its own order: left to itself, SDL falls back to
// ones that draw nowhere. Wayland is left out where it cannot connect, since it says so on stderr.
void preferDisplayDrivers() {
    const bool wayland = SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("XDG_RUNTIME_DIR");
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (showsNothing(name.c_str()) || (name == "wayland" && !wayland)) continue;
        // The comma goes before every name but the first: x11, offscreen and wayland, with
        // WAYLAND_DISPLAY set, give "x11,wayland".
        list += (list.empty() ? "" : ",") + name;
    }
    // A driver named in the environment still wins, and is checked after it starts.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, list.c_str(), SDL_HINT_DEFAULT);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    preferDisplayDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = "no display to open the window on (" + std::string(SDL_GetError()) +
                "); --headless runs without one";
        return nullptr;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        error = "no display to open the window on (SDL's " + std::string(SDL_GetCurrentVideoDriver()) +
                " driver shows nothing); --headless runs without one";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Touches arrive as touches; the input layer makes the first finger drive the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A phone holds the game sideways, either way up; SDL's activity asks for it as the window opens.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = "cannot open a window: " + std::string(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = "cannot draw in the window: " + std::string(SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(options, window, renderer));
}

Window::~Window() {
    // Taken down in the reverse order of open(): the renderer belongs to the window, and both need
    // the video subsystem.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::run(Engine& engine) {
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        engine.setScreenSize(w, h);
    }

    // A script, when given, stands in for the player; the window's events still reach the loop.
    auto source = std::make_unique<SdlInputSource>();
    SdlInputSource& input = *source;
    const bool scripted = options_.script.has_value();
    if (scripted) engine.input().setSource(std::make_unique<ScriptedInput>(*options_.script));
    else engine.input().setSource(std::move(source));
    Renderer renderer(renderer_, engine);
    const bool recording = !options_.recordFile.empty();
    FramePacer pacer = FramePacer::forWindow(window_);
    const char* mark = SDL_getenv("QUILLFEN_MARK_FIRST_FRAME");
    const bool markFirstFrame = mark && std::string_view(mark) == "1";
    const char* every = SDL_getenv("QUILLFEN_DRAW_EVERY_FRAME");
    const bool drawEveryFrame = every && std::string_view(every) == "1";
    const char* frameLog = SDL_getenv("QUILLFEN_FRAME_LOG");
    std::vector<FrameCost> costs;
    InputScript record;
    record.screenWidth = engine.screenWidth();
    record.screenHeight = engine.screenHeight();

    // The window's content is kept between frames that change nothing, except where the system
    // asks for it again (exposed, resized) or the ad overlay was on top of it.
    bool mustDraw = true;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long frame = 0; !engine.quitRequested() && frame != options_.frames; ++frame) {
        const long cpuAtStart = frameLog ? threadCpuMicros() : 0;
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine.quit();
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) mustDraw = true;
            if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) mustDraw = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                mustDraw = true;
                int pw = 0, ph = 0;
                SDL_GetRendererOutputSize(renderer_, &pw, &ph);
                engine.setScreenSize(pw, ph);
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) renderer.toggleDebugDraw();
            auto event = input.translate(e, engine.screenWidth(), engine.screenHeight());
            if (!event || scripted) continue;
            // A full-screen ad takes the input: its close button, or the back key, closes it. The
            // game still hears of a suspend.
            if (engine.ads().covering() && event->kind != InputEvent::Kind::Suspend) {
                if (closesAd(*event, adCloseButton(engine.screenWidth(), engine.screenHeight())))
                    engine.ads().closeOverlay();
                continue;
            }
            input.push(std::move(*event));
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>((now - last) / ticksPerSecond);
        last = now;
        engine.frame(recording ? kFixedFrame : dt);
        const long cpuUpdated = frameLog ? threadCpuMicros() : 0;
        if (recording)
            for (const auto& ev : engine.input().frameEvents()) record.events.emplace(engine.frameCount(), ev);
        const auto ad = engine.ads().overlay();
        const bool drawn = renderer.draw(mustDraw || ad);
        if (drawn && ad)
            drawAdOverlay(renderer_, renderer.texts(), *ad, options_.adWords ? options_.adWords() : AdOverlayWords{},
                          engine.screenWidth(), engine.screenHeight());
        const long cpuDrawn = frameLog ? threadCpuMicros() : 0;
        const double worked = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
        if (drawn) SDL_RenderPresent(renderer_);
        const long cpuPresented = frameLog ? threadCpuMicros() : 0;
        mustDraw = ad || drawEveryFrame;
        if (frame == 0) {
            if (markFirstFrame) std::cout << "first frame" << std::endl;
            // The sound card is probed once something is on the screen (WindowAudio.h).
            engine.audio().start();
        }
        renderer.prepareAhead(kAheadUntil - worked);
        if (frameLog)
            costs.push_back({engine.frameCount(), engine.sceneName(), cpuUpdated - cpuAtStart,
                             cpuDrawn - cpuUpdated + threadCpuMicros() - cpuPresented, cpuPresented - cpuDrawn});
        pacer.wait();
    }
    if (frameLog && !writeFrameLog(frameLog, costs))
        std::cerr << "quillfen: cannot write the frame log to '" << frameLog << "'\n";

    if (recording && !writeScript(options_.recordFile, record)) {
        std::cerr << "quillfen: cannot write the recording to '" << options_.recordFile << "'\n";
        return 2;
    }
    return 0;
}

}  // namespace qf
