/*
 * Keeps the unmoving back of the frame in a texture by comparing the frame's quads with those of
 * the frame before. observe() runs first and works out how many leading quads stood still and
 * whether the cached ones still lead; drawBack() then uses those results to copy the texture,
 * rebuild it or just clear, and tells the caller where to go on drawing. A reset event only raises
 * lost_, which the next observe() turns into an empty cache. If creating the texture, or entering
 * it for a rebuild, fails, caching stays off for good.
 */
#include "platform/render/LayerCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DriverWarmUp.h"
#include "platform/render/SdlColor.h"

namespace qf {

namespace {
// The window's own format where the renderer can draw into it, so the copy is a plain copy.
Uint32 targetFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0) return SDL_PIXELFORMAT_ARGB8888;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 wanted = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == wanted) return wanted;
    return info.texture_formats[0];
}

// The shorter length bounds the comparison, so neither list is read past its end: lists of 5 and 3
// quads that agree throughout give 3.
size_t commonLead(const std::vector<Quad>& a, const std::vector<Quad>& b) {
    return static_cast<size_t>(std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
                               a.begin());
}
}  // namespace

Quad Quad::snapped(SDL_Texture* texture, Vec2 centre, Vec2 size, float rotation, Color color, float slice) {
    const auto whole = [](float v) { return static_cast<float>(std::lround(v)); };
    const Vec2 rounded{whole(size.x), whole(size.y)};
    // Rounding the corner rather than the centre lets odd sizes land on whole pixels: centre 20.3
    // and size 10.4 give size 10, corner 15, centre 20; size 11 gives corner 15 and centre 20.5. A
    // flipped quad's negative size counts by its magnitude.
    const Vec2 corner{whole(centre.x - std::fabs(rounded.x) / 2), whole(centre.y - std::fabs(rounded.y) / 2)};
    const auto byte = [](float v) { return colorByte(v) / 255.0f; };
    // An alpha of 0.51 becomes 16.32 steps, rounds to 16 and is stored as 0.5.
    const float alpha = std::lround(std::clamp(color.a, 0.0f, 1.0f) * kAlphaSteps) / static_cast<float>(kAlphaSteps);
    return {texture,
            {corner.x + std::fabs(rounded.x) / 2, corner.y + std::fabs(rounded.y) / 2},
            rounded,
            rotation,
            {byte(color.r), byte(color.g), byte(color.b), alpha},
            slice};
}

LayerCache::LayerCache(SDL_Renderer* renderer) : renderer_(renderer) { SDL_AddEventWatch(&LayerCache::onEvent, this); }

LayerCache::~LayerCache() {
    SDL_DelEventWatch(&LayerCache::onEvent, this);
    if (texture_) SDL_DestroyTexture(texture_);
}

int SDLCALL LayerCache::onEvent(void* self, SDL_Event* event) {
    // SDL runs event watches on the thread that adds the event, so this only sets an atomic flag
    // and leaves the cache's other fields to observe().
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<LayerCache*>(self)->lost_ = true;
    return 0;
}

void LayerCache::observe(Color clear, int width, int height, const std::vector<Quad>& quads) {
    if (lost_.exchange(false)) {
        valid_ = false;
        previous_.clear();
    }
    const Key key{width, height, clear};
    // Must be compared before previous_ is overwritten below. After a change of size or clear
    // colour, nothing counts as having stood still.
    still_ = key == previousKey_ ? commonLead(quads, previous_) : 0;
    previousKey_ = key;
    previous_ = quads;
    hit_ = valid_ && key == key_ && cached_.size() <= quads.size() &&
           std::equal(cached_.begin(), cached_.end(), quads.begin());
    // With 10 quads cached and 14 standing still the count rises by one a frame; a hit where 10 or
    // fewer stood still starts it again.
    if (hit_) longerStill_ = still_ > cached_.size() ? longerStill_ + 1 : 0;
}

size_t LayerCache::drawBack(const std::function<void(const Quad&)>& draw) {
    // At kSettleFrames a hit falls through: still_ then exceeds the cached run, so the rebuild
    // below takes in the longer one. Without a hit, a still run is cached at once.
    if (hit_ && longerStill_ < kSettleFrames) {
        copy();
        return cached_.size();
    }
    if (still_ > 0 && rebuild(still_, draw)) {
        copy();
        return still_;
    }
    const Color& clear = previousKey_.clear;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colorByte(clear.r), colorByte(clear.g), colorByte(clear.b), 255);
    SDL_RenderClear(renderer_);
    return 0;
}

bool LayerCache::rebuild(size_t count, const std::function<void(const Quad&)>& draw) {
    const Key& key = previousKey_;
    const std::vector<Quad>& quads = previous_;
    // Dropped first, so that a failure on the way leaves no half-drawn texture counted as cached.
    valid_ = false;
    hit_ = false;
    longerStill_ = 0;
    if (!makeTexture(key.width, key.height)) return false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
        unsupported_ = true;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colorByte(key.clear.r), colorByte(key.clear.g), colorByte(key.clear.b), 255);
    SDL_RenderClear(renderer_);
    for (size_t i = 0; i < count; ++i) draw(quads[i]);
    SDL_SetRenderTarget(renderer_, target);
    key_ = key;
    cached_.assign(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(count));
    valid_ = true;
    return true;
}

bool LayerCache::prepare(int width, int height) {
    const SDL_Texture* before = texture_;
    return makeTexture(width, height) && texture_ != before;
}

bool LayerCache::makeTexture(int width, int height) {
    if (unsupported_ || width <= 0 || height <= 0) return false;
    if (texture_ && textureWidth_ == width && textureHeight_ == height) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    valid_ = false;
    texture_ = SDL_CreateTexture(renderer_, targetFormat(renderer_), SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
        unsupported_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // Copied pixel for pixel: nearest sampling is exact and, on a software rasteriser, cheaper.
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureWidth_ = width;
    textureHeight_ = height;
    warmUp();
    return true;
}

void LayerCache::warmUp() {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) return;
    // The world's pictures into it (DriverWarmUp.h)...
    warmUpTextures(renderer_, SDL_PIXELFORMAT_RGBA32);
    SDL_SetRenderTarget(renderer_, target);
    // ...and it onto the screen, one to one as copy() puts it: a pixel of the window's back
    // buffer, which the next frame drawn covers.
    const SDL_Rect pixel{0, 0, 1, 1};
    SDL_RenderCopy(renderer_, texture_, &pixel, &pixel);
    SDL_RenderFlush(renderer_);
}

void LayerCache::copy() { SDL_RenderCopy(renderer_, texture_, nullptr, nullptr); }

}  // namespace qf
