/*
 * Draws throwaway pixels into whatever render target is current, so the caller picks the target to
 * warm up by setting it first. Neither function reports a failure.
 */
#include "platform/render/DriverWarmUp.h"

#include <initializer_list>

namespace qf {

void warmUpTextures(SDL_Renderer* renderer, Uint32 format) {
    for (const SDL_Point size : {SDL_Point{4, 4}, {4, 3}, {3, 4}, {3, 3}}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, format);
        if (!surface) continue;
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 128));
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            const SDL_Rect pixel{0, 0, 1, 1};
            SDL_RenderCopy(renderer, t, nullptr, &pixel);
            SDL_RenderFlush(renderer);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(surface);
    }
}

void warmUpGeometry(SDL_Renderer* renderer) {
    // Zero alpha under blending leaves the target's pixels as they were, yet the draw still goes
    // through the driver.
    const SDL_Color clear{0, 0, 0, 0};
    const SDL_Vertex corner[3] = {{{0, 0}, clear, {0, 0}}, {{1, 0}, clear, {0, 0}}, {{0, 1}, clear, {0, 0}}};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, corner, 3, nullptr, 0);
    // SDL batches draws; the flush hands this one to the driver now, not along with a later
    // frame's.
    SDL_RenderFlush(renderer);
}

}  // namespace qf
