// The yardstick of the window benchmark: an empty SDL window cleared and presented, with the
// renderer and the frame pacing the game's window uses, and nothing else. Says "first frame" on
// stdout once the first frame is presented, as the game does for measurements.
//   window_baseline FRAMES
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "platform/services/FramePacer.h"

int main(int argc, char* argv[]) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 300;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 2;
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 2;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 2;
    qf::FramePacer pacer = qf::FramePacer::forWindow(window);
    for (long i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) i = frames;
        SDL_SetRenderDrawColor(renderer, 20, 24, 48, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (i == 0) {
            std::fputs("first frame\n", stdout);
            std::fflush(stdout);
        }
        pacer.wait();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
