// A GL driver may build the code for a kind of drawing into a kind of target the first time it
// meets it: Mesa's software driver compiles it, half a millisecond with its disk cache and twenty
// without, in whatever frame that is. The renderer draws one pixel of each kind it uses once, right
// after the window's first frame, so that none of its later frames pays for that.
#pragma once

#include <SDL.h>

namespace qf {

// One pixel, at the target's corner, of textures made from surfaces of `format` (pictures come
// from RGBA32 files, texts from SDL_ttf's ARGB8888), blended and smooth, each side a power of two
// or not (the driver's code differs).
void warmUpTextures(SDL_Renderer* renderer, Uint32 format);
// One pixel of blended geometry without a texture (a trail's ribbon).
void warmUpGeometry(SDL_Renderer* renderer);

}  // namespace qf
