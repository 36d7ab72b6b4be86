// The back of the world drawn once into a texture. A level's sky, lights, hills, haze and ground
// look the same frame after frame, and blending those screens of quads again every frame is most
// of a software renderer's work. The cache holds the clear colour and the longest run of quads,
// from the back, that stood still since the previous frame; a frame that starts with exactly those
// quads (same picture, place, size, turn and colour, on a screen of the same size) copies the
// texture instead of drawing them. Anything else (a cached quad moved or changed, a resize, another
// scene, the camera moved) is drawn directly and cached again once it stands still. Nothing in the
// scene data marks the background: standing still is what counts.
#pragma once

#include <atomic>
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/scene/Math.h"

namespace qf {

// One textured quad as the renderer draws it.
struct Quad {
    SDL_Texture* texture = nullptr;
    Vec2 centre, size;    // screen pixels; a negative size flips
    float rotation = 0;  // degrees counter-clockwise
    Color color;
    float slice = 0;     // nine-slice border (PictureBank.h)
    bool operator==(const Quad&) const = default;
};

class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer);
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Clears the current target to `clear` and draws as many of the first `quads` (back to front)
    // as the cache serves; returns how many that is, the caller drawing the rest with `draw`.
    size_t drawBack(Color clear, int width, int height, const std::vector<Quad>& quads,
                    const std::function<void(const Quad&)>& draw);
    // True when drawing the same `quadCount` back quads again would not grow the cache: it holds them
    // all, or it cannot hold any. Until then a frame like the last one is still worth drawing.
    bool settled(size_t quadCount) const {
        return unsupported_ || quadCount == 0 || (valid_ && cached_.size() == quadCount);
    }
    // How many quads the cache holds (0: none).
    size_t cachedQuads() const { return valid_ ? cached_.size() : 0; }

    // Frames a longer run must stand still before the cache grows to hold it: something in front
    // that moves now and then should not cost a redraw of the whole back each time it stops.
    static constexpr int kSettleFrames = 30;

private:
    struct Key {
        int width = 0, height = 0;
        Color clear;
        bool operator==(const Key&) const = default;
    };
    bool rebuild(const Key& key, const std::vector<Quad>& quads, size_t count,
                 const std::function<void(const Quad&)>& draw);
    void copy();
    static int SDLCALL onEvent(void* self, SDL_Event* event);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool valid_ = false;
    bool unsupported_ = false;  // the renderer cannot draw into textures: always draw directly
    std::atomic<bool> lost_{false};  // the renderer's targets were reset
    Key key_;
    std::vector<Quad> cached_;
    Key previousKey_;
    std::vector<Quad> previous_;
    int longerStill_ = 0;
};

}  // namespace qf
