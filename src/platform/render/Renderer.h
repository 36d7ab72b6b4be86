// Draws a frame of the running scene (step 8 of the frame): clears to the main camera's
// background, draws the world's sprites back to front through the main camera (the back ones that
// stand still copied from LayerCache's texture), the physics debug draw when it is on, then the UI canvas (UiLayout.h) in scene order. Only the window loop and
// platform code use it; headless runs never make one.
#pragma once

#include <memory>

#include <SDL.h>

#include "platform/scene/Math.h"

namespace qf {

class Camera;
class Engine;
class LayerCache;
class PictureBank;
class SceneObject;
class TextCache;
class Trail;
struct Quad;
class UiImage;
class UiText;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into the SDL renderer's target; the caller presents.
    void draw();
    void toggleDebugDraw() { debugDraw_ = !debugDraw_; }
    bool debugDraw() const { return debugDraw_; }

    PictureBank& pictures() { return *pictures_; }
    TextCache& texts() { return *texts_; }
    // How many world quads the last frame took from the cache of still layers (LayerCache.h).
    size_t cachedBackQuads() const;

private:
    // Clears to the camera's background and draws its sprites and trails; with no camera, clears.
    void drawWorld(const Camera* camera);
    void drawUi();
    void drawImage(const SceneObject& object, const UiImage& image);
    void drawText(const SceneObject& object, const UiText& text);
    void drawTrail(const Camera& camera, const Trail& trail);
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
};

}  // namespace qf
