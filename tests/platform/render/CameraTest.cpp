// Camera: screen to world and back, orthographic size, the main camera.
#include "EngineFixture.h"

#include "platform/render/Camera.h"

namespace qf::test {
namespace {

// Checks the mapping between screen pixels and world units in both directions, and which camera
// the engine picks as main. The scale is screen height divided by twice orthographicSize, and y is
// flipped, since it grows downwards on screen and upwards in the world. Each test loads a small
// scene and asks the engine for its camera; where no size is set, the screen is 1280x720.
class RenderCameraTest : public EngineTest {};

void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(RenderCameraTest, ScreenCentreIsTheCameraPositionAndTheTopEdgeIsOrthographicSizeAbove) {
    load("Cam", R"({"objects": [{"name": "Main Camera", "position": [3, -2],
                    "components": [{"type": "Camera", "orthographicSize": 4}]}]})");
    Camera* cam = engine().mainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
    // 1280x720: 720 px for 8 world units.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 90);
    expectNear(cam->screenToWorld({640, 360}), {3, -2});
    expectNear(cam->screenToWorld({640, 0}), {3, 2});        // top edge: y up in the world
    expectNear(cam->screenToWorld({640, 720}), {3, -6});
    // Half the width is 640 px, about 7.11 units at 90 px each, so the left edge lies near x =
    // -4.11.
    expectNear(cam->screenToWorld({0, 360}), {3 - 640.0f / 90, -2});
    // One unit right of the camera and one above it: 640 + 90 and 360 - 90.
    expectNear(cam->worldToScreen({4, -1}), {730, 270});
}

TEST_F(RenderCameraTest, RoundTripOnAnyScreen) {
    load("Cam", R"({"objects": [{"name": "Cam", "position": [-1.5, 7],
                    "components": [{"type": "Camera", "orthographicSize": 6.5}]}]})");
    Camera* cam = engine().mainCamera();
    ASSERT_NE(cam, nullptr);
    // Landscape, portrait and extra wide. The camera is fetched once, so it has to follow each new
    // screen size.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2400, 1080}}) {
        engine().setScreenSize(w, h);
        for (Vec2 p : {Vec2{0, 0}, Vec2{-4.25f, 11}, Vec2{100, -3}}) expectNear(cam->screenToWorld(cam->worldToScreen(p)), p);
        // Pixel 900 lies below a 720-high screen, so points outside the screen must convert
        // without clamping. The tolerance is wider because it is in pixels, not world units.
        for (Vec2 px : {Vec2{0, 0}, Vec2{17, 900}}) expectNear(cam->worldToScreen(cam->screenToWorld(px)), px, 1e-2f);
        // Whatever the screen, the view is 2 * orthographicSize high.
        EXPECT_NEAR(cam->screenToWorld({0, 0}).y - cam->screenToWorld({0, static_cast<float>(h)}).y, 13, 1e-3);
    }
}

TEST_F(RenderCameraTest, FollowsItsObjectAndTheMainCameraIsTheFirstLiveOne) {
    load("Cam", R"({"objects": [
        {"name": "Off", "active": false, "components": [{"type": "Camera", "orthographicSize": 1}]},
        {"name": "On", "components": [{"type": "Camera", "orthographicSize": 2}]}]})");
    // "Off" comes first in the scene but is inactive, so it is passed over.
    Camera* cam = engine().mainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(&cam->object(), engine().find("On"));
    cam->object().setPosition({10, 0});
    expectNear(cam->screenToWorld({640, 360}), {10, 0});
}

}  // namespace
}  // namespace qf::test
