// Draws the desktop test ad over the game and tells where its close button is.
#pragma once

#include <SDL.h>

#include "platform/services/AdsSdk.h"

namespace qf {

class TextCache;

// The close button's rect for a screen of this size.
SDL_Rect adCloseButton(int screenWidth, int screenHeight);
void drawAdOverlay(SDL_Renderer* renderer, TextCache& texts, const AdOverlay& ad, const AdOverlayWords& words,
                   int screenWidth, int screenHeight);

}  // namespace qf
