/*
 * Paints a test ad as layers, each over the last: a dark veil on the whole screen, a panel, two
 * lines of text and the close button. Sizes follow the screen, with minimums that keep text and
 * button usable on small ones.
 */
#include "platform/services/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/TextCache.h"
#include "platform/render/UiText.h"

namespace qf {

namespace {
void drawText(SDL_Renderer* r, TextCache& texts, const std::string& text, int size, int cx, int cy, SDL_Color c) {
    const TextCache::Entry* e = texts.get(text, size, 0, TextAlignment::Center);
    if (!e || !e->texture) return;
    // The texture comes from a cache and keeps its modulation, so colour and alpha are set before
    // every copy.
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    const SDL_Rect dst{cx - e->width / 2, cy - e->height / 2, e->width, e->height};
    SDL_RenderCopy(r, e->texture, nullptr, &dst);
}
}  // namespace

// For 1280 by 720 the side is 60 and the margin 20, which puts the button at x 1200, y 20.
SDL_Rect adCloseButton(int w, int h) {
    const int size = std::max(32, h / 12);
    return SDL_Rect{w - size - size / 3, size / 3, size, size};
}

void drawAdOverlay(SDL_Renderer* r, TextCache& texts, const AdOverlay& ad, const AdOverlayWords& words, int w, int h) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 12, 14, 24, 235);
    SDL_RenderFillRect(r, nullptr);
    const SDL_Rect panel{w / 6, h / 5, w * 2 / 3, h * 3 / 5};
    SDL_SetRenderDrawColor(r, 56, 92, 160, 255);
    SDL_RenderFillRect(r, &panel);
    const int big = std::max(18, h / 14), small = std::max(12, h / 30);
    const bool rewarded = ad.kind == AdKind::Rewarded;
    drawText(r, texts, rewarded ? words.testVideo : words.testAd, big, w / 2, panel.y + panel.h / 3, {255, 255, 255, 255});
    // The countdown rounds up: with rewardAfter 3 and 0.4 seconds watched, 2.6 are left and the
    // line shows 3 s.
    std::string line;
    if (!rewarded)
        line = words.closeToGoOn;
    else if (ad.earned)
        line = words.rewardEarned;
    else
        line = words.rewardIn + " " + std::to_string(static_cast<int>(std::ceil(ad.rewardAfter - ad.watched))) + " s";
    drawText(r, texts, line, small, w / 2, panel.y + panel.h * 2 / 3, {220, 230, 255, 255});
    const SDL_Rect close = adCloseButton(w, h);
    SDL_SetRenderDrawColor(r, 230, 230, 235, 255);
    SDL_RenderFillRect(r, &close);
    drawText(r, texts, "X", close.h * 2 / 3, close.x + close.w / 2, close.y + close.h / 2, {20, 20, 30, 255});
}

}  // namespace qf
