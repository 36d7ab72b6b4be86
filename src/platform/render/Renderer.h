// Draws a frame of the running scene (step 8 of the frame): clears to the main camera's
// background, draws the world's sprites back to front through the main camera (the back ones that
// stand still copied from LayerCache's texture; moving bodies between their last two physics
// steps, so that motion stays smooth above 60 Hz), the physics debug draw when it is on, then the
// UI canvas (UiLayout.h) in scene order. What an opaque picture over the whole screen hides (a
// transition's cover) is left out. Only the window loop and platform code use it; headless runs
// never make one.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <SDL.h>

#include "platform/render/LayerCache.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Math.h"

namespace qf {

class Camera;
class Engine;
class LayerCache;
class PictureBank;
class SceneObject;
class TextCache;
class Trail;
class UiImage;
class UiText;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the frame into the SDL renderer's target for the caller to present, unless it would look
    // exactly like the last frame drawn and `mustDraw` is false: then it draws nothing and returns
    // false, and the caller need not present. A scene at rest then costs no drawing at all, which
    // on a software renderer or a phone's GPU is most of a frame's cost. A frame that only pulses
    // (onlyPulses) right after a frame drawn waits for the next one, so slow pulses and fades cost
    // at most every other frame.
    bool draw(bool mustDraw = false);
    // Run after a frame is shown, for about `seconds` (what the frame left of its time): makes
    // ready what later frames will draw, so that no frame stalls on it: the cache's texture for
    // the window's size (at once: it is made after the first frame and after a resize), every
    // picture's texture, and the texts of all the scene's labels, shown or not yet (the win and
    // pause menus), rendered on the text thread.
    void prepareAhead(double seconds);
    void toggleDebugDraw() { debugDraw_ = !debugDraw_; }
    bool debugDraw() const { return debugDraw_; }

    PictureBank& pictures() { return *pictures_; }
    TextCache& texts() { return *texts_; }
    // How many world quads the last frame took from the cache of still layers (LayerCache.h).
    size_t cachedBackQuads() const;

private:
    // What one frame draws, in order, before anything reaches SDL; two equal lists draw the same.
    struct Ribbon {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool operator==(const Ribbon& o) const;
    };
    struct Item {
        Quad quad;
        Ribbon ribbon;  // used when the quad has no texture
        bool operator==(const Item&) const = default;
    };
    struct DrawList {
        int width = 0, height = 0;
        Color clear;
        std::vector<Quad> back;    // the world's sprites behind the first trail (LayerCache.h)
        std::vector<Item> front;   // the rest of the world: sprites and trails
        std::vector<Quad> ui;      // images and texts of the canvas
        bool outlines = false;     // the physics outlines between the world and the canvas
        bool operator==(const DrawList&) const = default;
    };
    // The camera's sprites and trails (none without a camera).
    void listWorld(const Camera* camera, DrawList& list);
    // The canvas's images and texts; true when one of them covers the whole screen, leaving out
    // what comes before it (coversScreen).
    bool listUi(DrawList& list);
    // The world placement the object is drawn at: a moving body between its last two physics
    // steps (PhysicsWorld::drawnWorld), carrying its children along.
    Transform2D drawnWorld(const SceneObject& object) const;
    // Every quad of `b` is where it is in `a` but for a pixel of growth (and the half pixel it moves
    // its centre) and an alpha step: what a pulse or a slow fade changes in a frame.
    static bool onlyPulses(const DrawList& a, const DrawList& b);
    Quad imageQuad(const SceneObject& object, const UiImage& image);
    // An opaque picture, unturned, over the whole screen.
    bool coversScreen(const Quad& quad, const UiImage& image) const;
    std::optional<Quad> textQuad(const SceneObject& object, const UiText& text);
    // The pixel size and wrap width a text is drawn at on this screen.
    struct TextLook {
        int pixelSize = 0, wrap = 0;
    };
    TextLook textLook(const UiText& text) const;
    static Ribbon trailRibbon(const Camera& camera, const Trail& trail);
    void submit(const DrawList& list, const Camera* camera);
    // A texture centred on a screen point, turned counter-clockwise; negative sizes flip it.
    // slice > 0: drawn in nine pieces whose corners keep min(w, h) * slice (PictureBank.h).
    void drawQuad(SDL_Texture* texture, Vec2 centrePx, Vec2 sizePx, float rotationDegrees, Color color,
                  float slice = 0);
    void drawQuad(const Quad& quad);

    SDL_Renderer* renderer_;
    Engine& engine_;
    std::unique_ptr<PictureBank> pictures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<LayerCache> layers_;
    bool debugDraw_ = false;
    std::unique_ptr<DrawList> drawn_;  // the last frame drawn
    bool drewLast_ = false;            // in the frame before
    // What prepareAhead still has to do for the scene it last saw.
    Handle<SceneObject> preparedScene_;  // its first root
    std::vector<Handle<SceneObject>> labels_;  // its objects with labels
    bool picturesAhead_ = true;
};

}  // namespace qf
