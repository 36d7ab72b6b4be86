#include "platform/services/Window.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdOverlayView.h"
#include "platform/services/AdsSdk.h"
#include "platform/scene/Engine.h"

namespace qf {

namespace {

bool writeScript(const std::string& path, const InputScript& script) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << writeInputScript(script);
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool closesAd(const InputEvent& e, const SDL_Rect& closeButton) {
    using K = InputEvent::Kind;
    const SDL_Point at{static_cast<int>(e.position.x), static_cast<int>(e.position.y)};
    return e.kind == K::Back ||
           ((e.kind == K::PointerDown || e.kind == K::TouchBegin) && SDL_PointInRect(&at, &closeButton));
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

    auto source = std::make_unique<SdlInputSource>();
    SdlInputSource& input = *source;
    engine.input().setSource(std::move(source));
    Renderer renderer(sdlRenderer, engine);
    const bool recording = !options.recordFile.empty();
    InputScript record;
    record.screenWidth = engine.screenWidth();
    record.screenHeight = engine.screenHeight();

    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) engine.quit();
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int pw = 0, ph = 0;
                SDL_GetRendererOutputSize(sdlRenderer, &pw, &ph);
                engine.setScreenSize(pw, ph);
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) renderer.toggleDebugDraw();
            auto event = input.translate(e, engine.screenWidth(), engine.screenHeight());
            if (!event) continue;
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
