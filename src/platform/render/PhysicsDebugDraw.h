// Box2D's debug drawing onto the screen through the main camera: shapes (filled faintly, outlined)
// and joints, on top of the world's sprites. Toggled with Renderer::toggleDebugDraw().
#pragma once

#include <box2d/box2d.h>
#include <SDL.h>

namespace qf {

class Camera;

class PhysicsDebugDraw : public b2Draw {
public:
    PhysicsDebugDraw(SDL_Renderer* renderer, const Camera& camera);

    // Draws every shape and joint of `world`; the world keeps no pointer to this afterwards.
    void drawWorld(b2World& world);

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    SDL_FPoint toScreen(const b2Vec2& p) const;
    void setColor(const b2Color& c, float alpha);
    void fill(const SDL_FPoint* points, int count, const b2Color& color);

    SDL_Renderer* renderer_;
    const Camera& camera_;
};

}  // namespace qf
