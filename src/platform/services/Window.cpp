#include "platform/services/Window.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdOverlayView.h"
#include "platform/services/AdsSdk.h"
#include "platform/scene/Engine.h"

namespace qf {

namespace {

// Small finger numbers in the order fingers touch down, as the game and scripts count them.
class FingerNumbers {
public:
    int begin(SDL_FingerID id) {
        int n = 0;
        while (used(n)) ++n;
        ids_[id] = n;
        return n;
    }
    int find(SDL_FingerID id) const {
        auto it = ids_.find(id);
        return it == ids_.end() ? -1 : it->second;
    }
    void end(SDL_FingerID id) { ids_.erase(id); }

private:
    bool used(int n) const {
        for (auto& [id, v] : ids_)
            if (v == n) return true;
        return false;
    }
    std::map<SDL_FingerID, int> ids_;
};

bool writeScript(const std::string& path, const InputScript& script) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << writeInputScript(script);
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int runWindow(Engine& engine, const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "quillfen: cannot open a window: " << SDL_GetError() << "\n";
        return 2;
    }
    // Touches arrive as touches; the input layer makes the first finger drive the pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          engine.screenWidth(), engine.screenHeight(),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "quillfen: cannot open a window: " << SDL_GetError() << "\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 2;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer) {
        std::cerr << "quillfen: cannot draw in the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 2;
    }
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        engine.setScreenSize(w, h);
    }

    auto queue = std::make_unique<QueuedInputSource>();
    QueuedInputSource& events = *queue;
    engine.input().setSource(std::move(queue));
    Renderer renderer(sdlRenderer, engine);
    FingerNumbers fingers;
    const bool recording = !options.recordFile.empty();
    InputScript record;
    record.screenWidth = engine.screenWidth();
    record.screenHeight = engine.screenHeight();

    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            const float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
            // A full-screen ad takes the input: its close button, or the back key, closes it.
            if (engine.ads().covering() && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) {
                const SDL_Rect close = adCloseButton(engine.screenWidth(), engine.screenHeight());
                SDL_Point at{e.button.x, e.button.y};
                if (e.type == SDL_FINGERDOWN)
                    at = {static_cast<int>(e.tfinger.x * w), static_cast<int>(e.tfinger.y * h)};
                const bool pressed = (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
                                     e.type == SDL_FINGERDOWN;
                if ((pressed && SDL_PointInRect(&at, &close)) ||
                    (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)))
                    engine.ads().closeOverlay();
                continue;
            }
            switch (e.type) {
                case SDL_QUIT: engine.quit(); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        int pw = 0, ph = 0;
                        SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
                        engine.setScreenSize(pw, ph);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    events.push({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}, 0, {}});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    events.push({InputEvent::Kind::PointerMove,
                                 {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0, {}});
                    break;
                case SDL_FINGERDOWN:
                    events.push({InputEvent::Kind::TouchBegin, {e.tfinger.x * w, e.tfinger.y * h},
                                 fingers.begin(e.tfinger.fingerId), {}});
                    break;
                case SDL_FINGERMOTION:
                    if (int n = fingers.find(e.tfinger.fingerId); n >= 0)
                        events.push({InputEvent::Kind::TouchMove, {e.tfinger.x * w, e.tfinger.y * h}, n, {}});
                    break;
                case SDL_FINGERUP:
                    if (int n = fingers.find(e.tfinger.fingerId); n >= 0) {
                        events.push({InputEvent::Kind::TouchEnd, {e.tfinger.x * w, e.tfinger.y * h}, n, {}});
                        fingers.end(e.tfinger.fingerId);
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                        events.push({InputEvent::Kind::Back, {}, 0, {}});
                    else if (e.key.keysym.sym == SDLK_F1)
                        renderer.toggleDebugDraw();
                    break;
                default: break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>((now - last) / ticksPerSecond);
        last = now;
        engine.frame(recording ? 1.0f / 60.0f : dt);
        if (recording)
            for (const auto& ev : engine.input().frameEvents()) record.events.emplace(engine.frameCount(), ev);
        renderer.draw();
        if (auto ad = engine.ads().overlay())
            drawAdOverlay(sdlRenderer, renderer.texts(), *ad, engine.screenWidth(), engine.screenHeight());
        SDL_RenderPresent(sdlRenderer);
    }

    int code = 0;
    if (recording && !writeScript(options.recordFile, record)) {
        std::cerr << "quillfen: cannot write the recording to '" << options.recordFile << "'\n";
        code = 2;
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

}  // namespace qf
