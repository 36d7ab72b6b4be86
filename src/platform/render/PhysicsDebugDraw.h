// The physics outlines on the screen through the main camera: shapes (filled faintly, outlined)
// and joints, on top of the world's sprites. Toggled with Renderer::toggleDebugDraw().
#pragma once

#include <SDL.h>

#include "platform/physics/PhysicsOutlines.h"

namespace qf {

class Camera;

class PhysicsDebugDraw : public OutlineSink {
public:
    PhysicsDebugDraw(SDL_Renderer* renderer, const Camera& camera);

    // Draws every shape and joint of `world`.
    void drawWorld(PhysicsWorld& world);

    void polygon(const std::vector<Vec2>& points, Color color, bool filled) override;
    void segment(Vec2 a, Vec2 b, Color color) override;
    void point(Vec2 p, float pixels, Color color) override;

private:
    SDL_FPoint toScreen(Vec2 p) const;
    void setColor(Color c, float alpha);

    SDL_Renderer* renderer_;
    const Camera& camera_;
};

}  // namespace qf
