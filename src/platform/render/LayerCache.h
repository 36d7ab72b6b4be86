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

// One textured quad as the renderer draws it: on whole pixels, in colour bytes. Two quads that
// draw the same pixels compare equal, so a star whose pulse has not yet grown it by a pixel or
// changed its colour by a step leaves the frame like the last one, and it is not drawn again.
struct Quad {
    SDL_Texture* texture = nullptr;
    Vec2 centre, size;    // screen pixels; a negative size flips
    float rotation = 0;  // degrees counter-clockwise
    Color color;
    float slice = 0;     // nine-slice border (PictureBank.h)
    bool operator==(const Quad&) const = default;

    // The size rounded to whole pixels, then the corner, so that a moving quad keeps its size;
    // the colour to SDL's bytes and the alpha to steps of 1/kAlphaSteps.
    static Quad snapped(SDL_Texture* texture, Vec2 centre, Vec2 size, float rotation, Color color, float slice = 0);
    // A slow fade (a star's pulse, a blinking hint) then changes the frame a few times a second
    // rather than every frame, by a step too small to see; a fade over a few frames still shows
    // a new step every frame.
    static constexpr int kAlphaSteps = 32;
};

class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer);
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Every frame, drawn or not, shows the cache the frame's clear colour and back quads (back to
    // front), so that what stands still is timed by the scene's frames and not only by the frames
    // drawn: a frame like the last one need not be drawn for the cache to grow.
    void observe(Color clear, int width, int height, const std::vector<Quad>& quads);
    // Clears the current target to the observed clear colour and draws as many of the observed
    // quads as the cache serves; returns how many that is, the caller drawing the rest with `draw`.
    size_t drawBack(const std::function<void(const Quad&)>& draw);
    // How many quads the cache holds (0: none).
    size_t cachedQuads() const { return valid_ ? cached_.size() : 0; }
    // Makes the texture for a screen of that size, unless it is there (true when it was made): a
    // full-screen target costs a GL driver milliseconds to set up, more than a frame should take,
    // so the window has it made once its size is known (after its first frame) instead of in the
    // first frame that caches.
    bool prepare(int width, int height);

    // Frames a longer run must stand still before the cache grows to hold it: something in front
    // that moves now and then should not cost a redraw of the whole back each time it stops.
    // Frames observed and not drawn count.
    static constexpr int kSettleFrames = 30;

private:
    struct Key {
        int width = 0, height = 0;
        Color clear;
        bool operator==(const Key&) const = default;
    };
    bool rebuild(size_t count, const std::function<void(const Quad&)>& draw);
    // False when the renderer cannot draw into a texture of that size.
    bool makeTexture(int width, int height);
    // A new texture draws each kind of picture into itself once, and itself onto the screen, so
    // that no frame that caches a layer or copies it has the GL driver build its code for that
    // (DriverWarmUp.h).
    void warmUp();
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
    Key previousKey_;             // the frame observed last
    std::vector<Quad> previous_;
    size_t still_ = 0;            // how many of its quads, from the back, stood still since the one before
    bool hit_ = false;            // it starts with the cached quads
    int longerStill_ = 0;
};

}  // namespace qf
