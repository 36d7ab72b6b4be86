// Drawing on SDL's software renderer (no video device): sprites through the camera, z order, UI
// on top, text, placeholders, the physics debug draw.
#include "EngineFixture.h"

#include <functional>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LayerCache.h"
#include "platform/render/PictureBank.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCache.h"
#include "platform/render/Trail.h"
#include "platform/time/Time.h"
#include "platform/render/UiText.h"

namespace qf::test {
namespace {

class RenderDrawTest : public EngineTest {
protected:
    static constexpr int kW = 160, kH = 90;
    void SetUp() override {
        EngineTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        engine().setScreenSize(kW, kH);
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        EngineTest::TearDown();
    }
    void draw(bool mustDraw = false) {
        if (!renderer) renderer = std::make_unique<Renderer>(sdl, engine());
        renderer->draw(mustDraw);
        SDL_RenderPresent(sdl);
    }
    SDL_Color pixel(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A 4x4 picture file of one colour.
    static void png(const std::filesystem::path& file, Uint8 r, Uint8 g) {
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    static bool near(SDL_Color c, int r, int g, int b) {
        return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
};

// Camera with a 10-unit high view: 9 px per unit on the 160x90 target.
constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5, "background": [0, 0, 1, 1]}]},
  {"name": "Far", "z": 1, "components": [{"type": "Sprite", "picture": "box", "size": [4, 4], "color": [1, 0, 0, 1]}]},
  {"name": "Near", "position": [1, 0], "components": [{"type": "Sprite", "picture": "box", "size": [2, 2], "color": [0, 1, 0, 1]}]},
  {"name": "Right", "position": [6, 0], "components": [{"type": "Sprite", "size": [2, 2], "color": [1, 1, 1, 1], "order": 2},
                                                       {"type": "Sprite", "size": [2, 2], "color": [0, 0, 0, 1], "order": 1}]}
]})";

TEST_F(RenderDrawTest, SpritesAreDrawnThroughTheCameraBackToFront) {
    load("Draw", kScene);
    draw();
    EXPECT_TRUE(near(pixel(2, 2), 0, 0, 255));                  // background
    EXPECT_TRUE(near(pixel(80 - 14, 45), 255, 0, 0));           // Far, left part (x -1.5)
    EXPECT_TRUE(near(pixel(80 + 9, 45), 0, 255, 0));            // Near in front of Far (x 1)
    EXPECT_TRUE(near(pixel(80 + 54, 45), 255, 255, 255));       // order 2 drawn after order 1
    // Moving the camera moves the view.
    engine().find("Cam")->setPosition({-20, 0});
    draw();
    EXPECT_TRUE(near(pixel(80 + 9, 45), 0, 0, 255));
}

// A display at 120 Hz: the physics keeps its 1/60 s step, one every other frame, and each frame
// draws the falling body between its last two steps, so it moves on every frame drawn. At 60 Hz it
// is drawn exactly where its step left it.
TEST_F(RenderDrawTest, AFallingBodyIsDrawnAtANewPlaceOnEveryFrameAbove60Hz) {
    // A view one unit high: 90 pixels per unit.
    load("Fall", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 0.5, "background": [0, 0, 1, 1]}]},
      {"name": "Ball", "position": [0, 1.6], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.05},
        {"type": "Sprite", "picture": "box", "size": [0.1, 0.1], "color": [1, 1, 1, 1]}],
       "children": [{"name": "Mark", "position": [0.2, 0], "components": [
         {"type": "Sprite", "picture": "box", "size": [0.1, 0.1], "color": [1, 0, 0, 1]}]}]}]})");
    SceneObject* ball = engine().find("Ball");
    for (int i = 0; i < 30; ++i) {
        engine().physics().advance(kFixedFrame);
        const auto drawn = engine().physics().drawnWorld(*ball);
        ASSERT_TRUE(drawn);
        ASSERT_EQ(drawn->position, ball->position()) << "at 60 Hz, frame " << i;
    }
    // The top row of the ball's white, and of its child's red, in their columns.
    const auto top = [&](int x, int r, int g, int b) {
        for (int y = 0; y < kH; ++y)
            if (near(pixel(x, y), r, g, b)) return y;
        return -1;
    };
    int lastBall = -1, lastMark = -1;
    for (int frame = 0; frame < 10; ++frame) {
        engine().physics().advance(kFixedFrame / 2);
        draw();
        const int y = top(80, 255, 255, 255), mark = top(80 + 18, 255, 0, 0);
        ASSERT_GE(y, 0) << "frame " << frame;
        EXPECT_GT(y, lastBall) << "frame " << frame << " with " << engine().physics().stepsLastFrame() << " steps";
        EXPECT_EQ(mark, y) << "the child goes with its body, frame " << frame;
        lastBall = y;
        lastMark = mark;
    }
    EXPECT_GT(lastMark, 0);
}

TEST_F(RenderDrawTest, AFrameLikeTheLastDrawnIsNotDrawnAgain) {
    load("Draw", kScene);
    renderer = std::make_unique<Renderer>(sdl, engine());
    ASSERT_TRUE(renderer->draw());
    // A scene at rest is not drawn again, while the cache of still layers settles or after.
    const auto settle = [&] {
        for (int frame = 0; frame <= LayerCache::kSettleFrames + 1; ++frame)
            if (renderer->draw()) return false;
        return true;
    };
    ASSERT_TRUE(settle());
    // Paint over the target: a frame that is not drawn leaves it as it is.
    const auto paint = [&] { SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255)); };
    paint();
    engine().frame(kFixedFrame);
    EXPECT_FALSE(renderer->draw());
    EXPECT_TRUE(near(pixel(2, 2), 255, 0, 255));
    EXPECT_TRUE(renderer->draw(true)) << "the window asks for it again (exposed, resized)";
    EXPECT_TRUE(near(pixel(2, 2), 0, 0, 255));
    // Anything that changes what the screen shows draws the frame.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved", [&] { engine().find("Near")->setPosition({1.5f, 0}); }},
        {"faded", [&] { engine().find("Near")->get<Sprite>()->setFade(0.5f); }},
        {"moved a pixel", [&] { engine().find("Near")->setPosition({1.5f + 1 / 9.0f, 0}); }},
        {"faded a step", [&] { engine().find("Near")->get<Sprite>()->setFade(0.5f - 1.0f / Quad::kAlphaSteps); }},
        {"hidden", [&] { engine().find("Far")->setActive(false); }},
        {"camera", [&] { engine().find("Cam")->setPosition({-1, 0}); }},
        {"outlines", [&] { renderer->toggleDebugDraw(); }},
        {"no outlines", [&] { renderer->toggleDebugDraw(); }},
    };
    for (const auto& [name, change] : changes) {
        paint();
        change();
        EXPECT_TRUE(renderer->draw()) << name;
        EXPECT_FALSE(near(pixel(2, 2), 255, 0, 255)) << name;
        if (renderer->debugDraw()) continue;  // outlines are drawn every frame
        EXPECT_TRUE(settle()) << name;
    }
    // What draws no other pixel or colour step is not a change: a slow pulse or fade changes the
    // frame a few times a second, not every frame.
    const std::vector<std::pair<const char*, std::function<void()>>> unseen = {
        {"moved a tenth of a pixel", [&] { engine().find("Near")->setPosition({1.5f + 1.1f / 9.0f, 0}); }},
        {"faded less than a step",
         [&] { engine().find("Near")->get<Sprite>()->setFade(0.5f - 1.2f / Quad::kAlphaSteps); }},
        {"grew a tenth of a pixel", [&] { engine().find("Near")->setLocalScale({1.01f, 1.01f}); }},
    };
    for (const auto& [name, change] : unseen) {
        change();
        EXPECT_FALSE(renderer->draw()) << name;
    }
}

TEST_F(RenderDrawTest, APulseRightAfterAFrameDrawnWaitsAFrameAndAMoveDoesNot) {
    load("Draw", kScene);
    renderer = std::make_unique<Renderer>(sdl, engine());
    SceneObject& near = *engine().find("Near");
    ASSERT_TRUE(renderer->draw());
    // Near is 18 pixels wide: a growth of a pixel, or a fade of an alpha step, is a pulse.
    const std::vector<std::pair<const char*, std::function<void()>>> pulses = {
        {"grew a pixel", [&] { near.setLocalScale({19 / 18.0f, 19 / 18.0f}); }},
        {"faded a step", [&] { near.get<Sprite>()->setFade(1 - 1.0f / Quad::kAlphaSteps); }},
    };
    for (const auto& [name, pulse] : pulses) {
        pulse();
        EXPECT_FALSE(renderer->draw()) << name;
        EXPECT_TRUE(renderer->draw()) << name << ", a frame later";
    }
    near.setPosition({1 + 1 / 9.0f, 0});
    EXPECT_TRUE(renderer->draw()) << "moved a pixel";
}

TEST_F(RenderDrawTest, TheCacheGrowsWhileFramesAtRestAreNotDrawn) {
    load("Draw", kScene);
    renderer = std::make_unique<Renderer>(sdl, engine());
    ASSERT_TRUE(renderer->draw());
    // The front sprite changes: the cache holds what is behind it, then the sprite stands still.
    engine().find("Right")->setPosition({5, 0});
    ASSERT_TRUE(renderer->draw());
    const size_t before = renderer->cachedBackQuads();
    for (int frame = 0; frame <= LayerCache::kSettleFrames; ++frame) ASSERT_FALSE(renderer->draw());
    // The next frame drawn (the window exposed) takes every still quad from the cache.
    ASSERT_TRUE(renderer->draw(true));
    EXPECT_GT(renderer->cachedBackQuads(), before);
}

TEST_F(RenderDrawTest, NearerZWinsWhateverTheSceneOrder) {
    load("Draw", kScene);
    engine().find("Near")->setZ(2);  // now behind Far
    draw();
    EXPECT_TRUE(near(pixel(80 + 9, 45), 255, 0, 0));
    engine().find("Far")->setActive(false);
    draw();
    EXPECT_TRUE(near(pixel(80 + 9, 45), 0, 255, 0));
}

TEST_F(RenderDrawTest, FadeAndAlphaBlend) {
    load("Draw", kScene);
    engine().find("Near")->get<Sprite>()->setFade(0.5f);
    draw();
    const SDL_Color c = pixel(80 + 9, 45);  // half green over red
    EXPECT_NEAR(c.r, 128, 10);
    EXPECT_NEAR(c.g, 128, 10);
}

TEST_F(RenderDrawTest, UiIsDrawnOverTheWorldInCanvasUnits) {
    // 90 px high: one canvas unit is 0.125 px; a 160x160 image is 20 px square.
    load("Draw", std::string(kScene).replace(std::string(kScene).rfind(']'), 1, R"(,
      {"name": "Panel", "position": [72, 0], "components": [{"type": "UiImage", "size": [160, 160], "color": [1, 1, 0, 1]}]}])"));
    draw();
    EXPECT_TRUE(near(pixel(80 + 9, 45), 255, 255, 0));
    EXPECT_TRUE(near(pixel(80 + 9, 45 - 12), 255, 0, 0));  // just above it: the world (Far)
}

TEST_F(RenderDrawTest, TextAndUnknownPicturesDrawWithoutFailing) {
    load("Draw", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
      {"name": "Odd", "components": [{"type": "Sprite", "picture": "no_such_picture", "size": [10, 10]}]},
      {"name": "Label", "components": [{"type": "UiText", "text": "WWW", "fontSize": 200, "color": [1, 1, 1, 1]}]}]})");
    ::testing::internal::CaptureStderr();
    draw();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no_such_picture"), std::string::npos);
    EXPECT_FALSE(renderer->pictures().known("no_such_picture"));
    EXPECT_TRUE(renderer->pictures().known("star"));
    ASSERT_TRUE(renderer->texts().hasFont()) << "the build copies the font into baked/fonts";
    EXPECT_EQ(renderer->texts().size(), 1u);
    // Some pixels near the centre are white text on the placeholder.
    int white = 0;
    for (int y = 30; y < 60; ++y)
        for (int x = 50; x < 110; ++x) white += near(pixel(x, y), 255, 255, 255);
    EXPECT_GT(white, 20);
    // The same text again is not rendered again.
    draw();
    EXPECT_EQ(renderer->texts().size(), 1u);
    engine().find("Label")->get<UiText>()->setText("Otra");
    draw();
    EXPECT_EQ(renderer->texts().size(), 2u);
}

TEST_F(RenderDrawTest, PhysicsDebugDrawShowsColliders) {
    load("Draw", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
      {"name": "Ground", "components": [{"type": "BoxCollider", "size": [4, 4]}]}]})");
    draw();
    EXPECT_TRUE(near(pixel(80, 45), 0, 0, 0));
    renderer->toggleDebugDraw();
    EXPECT_TRUE(renderer->debugDraw());
    draw();
    EXPECT_FALSE(near(pixel(80, 45), 0, 0, 0));  // the faint fill of the static box
    renderer->toggleDebugDraw();
    draw();
    EXPECT_TRUE(near(pixel(80, 45), 0, 0, 0));
}

// An artist's file in the assets' pictures/ replaces the baked picture of its name.
TEST_F(RenderDrawTest, APictureFileInTheAssetsWinsOverTheBakedOne) {
    engine_.reset();  // a new engine, with its own baked folder
    bakedDir_ = (assets_ / "baked").string();
    engine().setScreenSize(kW, kH);
    const auto baked = assets_ / "baked" / "pictures", artist = assets_ / "pictures";
    png(baked / "both.png", 0, 255);
    png(artist / "both.png", 255, 0);
    png(baked / "baked.png", 0, 255);
    png(artist / "artist.png", 255, 0);
    std::ofstream(baked / "pictures.json") << "{not json";
    load("Draw", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
      {"name": "A", "position": [-6, 0], "components": [{"type": "Sprite", "picture": "both", "size": [2, 2]}]},
      {"name": "B", "position": [-2, 0], "components": [{"type": "Sprite", "picture": "baked", "size": [2, 2]}]},
      {"name": "C", "position": [2, 0], "components": [{"type": "Sprite", "picture": "artist", "size": [2, 2]}]},
      {"name": "D", "position": [6, 0], "components": [{"type": "Sprite", "picture": "neither", "size": [2, 2]}]}]})");
    ::testing::internal::CaptureStderr();
    draw();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("pictures.json"), std::string::npos) << err;  // reported, and the pictures still load
    const struct {
        const char* picture;
        int x, y;  // a pixel of the sprite
        int r, g, b;
        bool known;
    } cases[] = {
        {"both", 80 - 54, 45, 255, 0, 0, true},
        {"baked", 80 - 18, 45, 0, 255, 0, true},
        {"artist", 80 + 18, 45, 255, 0, 0, true},
        {"neither", 80 + 46, 37, 255, 0, 255, false},  // the placeholder's top left square
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(pixel(c.x, c.y), c.r, c.g, c.b)) << c.picture;
        EXPECT_EQ(renderer->pictures().known(c.picture), c.known) << c.picture;
    }
}

// Loaded ahead by the decoding thread, a picture comes from the same folder as on first use.
TEST_F(RenderDrawTest, PicturesLoadedAheadAreThoseOfTheirFirstUse) {
    engine_.reset();
    bakedDir_ = (assets_ / "baked").string();
    engine().setScreenSize(kW, kH);
    const auto baked = assets_ / "baked" / "pictures";
    png(baked / "both.png", 0, 255);
    png(assets_ / "pictures" / "both.png", 255, 0);
    png(baked / "baked.png", 0, 255);
    std::ofstream(baked / "pictures.json") << R"({"both": {}, "baked": {}, "gone": {}})";
    load("Draw", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
      {"name": "A", "position": [-6, 0], "components": [{"type": "Sprite", "picture": "both", "size": [2, 2]}]},
      {"name": "B", "position": [-2, 0], "components": [{"type": "Sprite", "picture": "baked", "size": [2, 2]}]}]})");
    renderer = std::make_unique<Renderer>(sdl, engine());
    for (int i = 0; i < 1000 && renderer->pictures().loadAhead(1.0); ++i) SDL_Delay(1);
    ASSERT_FALSE(renderer->pictures().loadAhead(1.0));
    draw();
    EXPECT_TRUE(near(pixel(80 - 54, 45), 255, 0, 0));  // the artist's file
    EXPECT_TRUE(near(pixel(80 - 18, 45), 0, 255, 0));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(renderer->pictures().known("gone"));  // listed without a file: still the placeholder
    ::testing::internal::GetCapturedStderr();
}

// Texts are drawn in the font of the baked folder the engine is given, and in no other: without
// it the scene is still drawn, with one line saying which file is missing.
TEST_F(RenderDrawTest, TextsUseTheFontOfTheBakedFolderOnly) {
    const std::string buildFont = bakedDir_ + "/" + kFontFile;
    for (const bool shipped : {true, false}) {
        renderer.reset();
        engine_.reset();
        bakedDir_ = (assets_ / (shipped ? "with" : "without")).string();
        std::filesystem::create_directories(bakedDir_ + "/fonts");
        if (shipped) std::filesystem::copy_file(buildFont, bakedDir_ + "/" + kFontFile);
        engine().setScreenSize(kW, kH);
        load("Draw", R"({"objects": [
          {"name": "Cam", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
          {"name": "Label", "components": [{"type": "UiText", "text": "WWW", "fontSize": 200, "color": [1, 1, 1, 1]}]}]})");
        ::testing::internal::CaptureStderr();
        draw();
        draw();
        const std::string err = ::testing::internal::GetCapturedStderr();
        int white = 0;
        for (int y = 30; y < 60; ++y)
            for (int x = 50; x < 110; ++x) white += near(pixel(x, y), 255, 255, 255);
        EXPECT_EQ(white > 20, shipped) << "font shipped: " << shipped;
        EXPECT_EQ(renderer->texts().hasFont(), shipped);
        if (shipped) {
            EXPECT_EQ(err.find("font"), std::string::npos) << err;
        } else {
            const std::string line = "text: cannot read the font " + bakedDir_ + "/" + kFontFile;
            EXPECT_NE(err.find(line), std::string::npos) << err;
            EXPECT_EQ(err.find(line), err.rfind(line)) << "said once: " << err;
        }
    }
}

// New texts past a frame's budget wait for a later frame; texts already made never do.
TEST_F(RenderDrawTest, NewTextsPastTheFramesBudgetWaitForTheNextFrame) {
    TextCache texts(sdl, bakedDir_ + "/" + kFontFile);
    ASSERT_TRUE(texts.hasFont());
    constexpr double kTiny = 1e-9;
    ASSERT_NE(texts.getWithin(kTiny, "one", 20, 0, TextAlignment::Center), nullptr);
    EXPECT_EQ(texts.getWithin(kTiny, "two", 20, 0, TextAlignment::Center), nullptr);
    EXPECT_NE(texts.getWithin(kTiny, "one", 20, 0, TextAlignment::Center), nullptr);
    texts.endFrame();
    EXPECT_NE(texts.getWithin(kTiny, "two", 20, 0, TextAlignment::Center), nullptr);
}

// Texts asked ahead are rendered on the text thread and only made textures here: a frame with no
// time left for rendering still has them, as rendered on the spot.
TEST_F(RenderDrawTest, TextsPreparedAheadAreReadyWithoutRenderingInTheFrame) {
    TextCache texts(sdl, bakedDir_ + "/" + kFontFile);
    texts.prepare("ahead", 20, 0, TextAlignment::Center);
    texts.prepare("ahead", 20, 0, TextAlignment::Center);
    for (int i = 0; i < 1000 && texts.collect(1.0); ++i) SDL_Delay(1);
    ASSERT_FALSE(texts.collect(1.0));
    EXPECT_EQ(texts.size(), 1u);
    const TextCache::Entry* ready = texts.getWithin(0, "ahead", 20, 0, TextAlignment::Center);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(texts.getWithin(0, "not asked", 20, 0, TextAlignment::Center), nullptr);
    TextCache onTheSpot(sdl, bakedDir_ + "/" + kFontFile);
    const TextCache::Entry* rendered = onTheSpot.get("ahead", 20, 0, TextAlignment::Center);
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(ready->width, rendered->width);
    EXPECT_EQ(ready->height, rendered->height);
}

// What an opaque picture over the whole screen hides (a transition's cover) is neither drawn nor,
// for a text, rendered; a cover that lets anything through, or leaves an edge, hides nothing.
TEST_F(RenderDrawTest, WhatAnOpaqueCoverOverTheScreenHidesIsLeftOut) {
    const struct {
        const char* cover;
        bool hides;
    } cases[] = {
        {R"("picture": "box", "size": [2000, 2000], "color": [0, 1, 0, 1])", true},
        {R"("picture": "box", "size": [2000, 2000], "color": [0, 1, 0, 0.5])", false},  // fading
        {R"("picture": "glow", "size": [2000, 2000], "color": [0, 1, 0, 1])", false},   // see-through
        {R"("picture": "box", "size": [600, 2000], "color": [0, 1, 0, 1])", false},     // not the width
    };
    for (const auto& c : cases) {
        renderer.reset();
        load("Draw", std::string(R"({"objects": [
          {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5, "background": [0, 0, 1, 1]}]},
          {"name": "Far", "components": [{"type": "Sprite", "picture": "box", "size": [20, 20], "color": [1, 0, 0, 1]}]},
          {"name": "Label", "components": [{"type": "UiText", "text": "under", "fontSize": 200}]},
          {"name": "Cover", "components": [{"type": "UiImage", )") + c.cover + "}]}]}");
        draw();
        EXPECT_EQ(renderer->texts().size(), c.hides ? 0u : 1u) << c.cover;
        EXPECT_EQ(near(pixel(2, 2), 0, 255, 0), c.hides) << c.cover;
        if (!c.hides) continue;
        // Uncovered, everything is there again.
        engine().find("Cover")->setActive(false);
        draw();
        EXPECT_EQ(renderer->texts().size(), 1u);
        EXPECT_TRUE(near(pixel(2, 2), 255, 0, 0));
    }
}

TEST_F(RenderDrawTest, RoundedPanelsKeepRoundCornersWhenStretched) {
    // 1280 x 160 canvas units: 160 x 20 px, rows 35 to 54.
    load("Draw", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
      {"name": "Bar", "components": [{"type": "UiImage", "picture": "rounded", "size": [1280, 160], "color": [0, 1, 0, 1]}]}]})");
    draw();
    EXPECT_TRUE(near(pixel(0, 35), 0, 0, 0));    // the corner is cut
    EXPECT_TRUE(near(pixel(3, 35), 0, 255, 0));  // a stretched picture would still be rounding here
    EXPECT_TRUE(near(pixel(80, 35), 0, 255, 0));
    EXPECT_TRUE(near(pixel(80, 33), 0, 0, 0));
}

// Whatever changes, a frame drawn with the cache of still layers has the pixels of a frame drawn
// afresh; and a scene at rest is served from the cache.
TEST_F(RenderDrawTest, StillLayersComeFromTheCacheAndChangesShowAtOnce) {
    load("Draw", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5, "background": [0, 0, 0.5, 1]}]},
      {"name": "Sky", "z": 3, "components": [{"type": "Sprite", "picture": "gradient", "size": [20, 10], "color": [0.3, 0.4, 0.8, 1]}]},
      {"name": "Hill", "z": 2, "position": [-3, -3], "components": [{"type": "Sprite", "picture": "circle", "size": [8, 8], "color": [0, 0.6, 0.2, 0.7]}]},
      {"name": "Haze", "z": 1, "components": [{"type": "Sprite", "picture": "glow", "size": [12, 12], "color": [1, 1, 1, 0.4]}]},
      {"name": "Body", "position": [2, 1], "components": [{"type": "Sprite", "picture": "ball", "size": [2, 2], "color": [1, 0.8, 0, 1]}]},
      {"name": "Blade", "position": [-6, 0], "components": [{"type": "Trail", "time": 0.5, "width": 0.5, "color": [1, 1, 1, 1]}]},
      {"name": "Front", "z": -1, "position": [4, -2], "components": [{"type": "Sprite", "picture": "star", "size": [2, 2], "color": [1, 1, 0, 1]}]}]})");
    const auto snapshot = [&] {
        const auto* p = static_cast<const uint8_t*>(surface->pixels);
        return std::vector<uint8_t>(p, p + surface->pitch * surface->h);
    };
    const auto fresh = [&] {
        Renderer once(sdl, engine());
        once.draw();
        SDL_RenderPresent(sdl);
        return snapshot();
    };
    SceneObject& hill = *engine().find("Hill");
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"at rest", [] {}},
        {"a piece in front moves", [&] { engine().find("Body")->setPosition({1, 0}); }},
        {"a cached layer moves", [&] { hill.setPosition({-2, -3}); }},
        {"a cached layer changes colour", [&] { hill.get<Sprite>()->color = {0.6f, 0.2f, 0.2f, 0.7f}; }},
        {"a cached layer goes", [&] { engine().find("Haze")->setActive(false); }},
        {"the blade draws a trail", [&] {
             engine().find("Blade")->setPosition({-5, 1});
             frames(3);
         }},
        {"the camera moves", [&] { engine().find("Cam")->setPosition({1, 0}); }},
        {"the background colour changes", [&] { engine().mainCamera()->background = {0.5f, 0, 0, 1}; }},
    };
    for (const auto& step : steps) {
        step.apply();
        const std::vector<uint8_t> expected = fresh();
        // Drawn every frame, as when the window asks for it, so the cache is used as it grows.
        for (int frame = 0; frame < LayerCache::kSettleFrames + 2; ++frame) {
            draw(true);
            ASSERT_EQ(snapshot(), expected) << step.change << ", frame " << frame;
        }
        EXPECT_GT(renderer->cachedBackQuads(), 0u) << step.change;
    }
}

TEST_F(RenderDrawTest, NoCameraStillDrawsTheUi) {
    load("Draw", R"({"objects": [
      {"name": "Panel", "components": [{"type": "UiImage", "size": [2000, 2000], "color": [0, 1, 0, 1]}]}]})");
    draw();
    EXPECT_TRUE(near(pixel(5, 5), 0, 255, 0));
}

TEST_F(RenderDrawTest, ATrailIsARibbonBehindItsObjectThatFadesOutAndStandsStillWhenPaused) {
    load("Trail", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5, "background": [0, 0, 1, 1]}]},
      {"name": "Blade", "position": [-6, 0], "components": [{"type": "Trail", "time": 0.25, "width": 1, "color": [1, 1, 1, 1]}]}]})");
    SceneObject& blade = *engine().find("Blade");
    const Trail& trail = *blade.get<Trail>();
    for (int i = 1; i <= 30; ++i) {
        blade.setPosition({-6 + 0.1f * i, 0});
        frames(1);
    }
    // A quarter of a second of points, the newest where the blade is.
    ASSERT_FALSE(trail.points().empty());
    EXPECT_EQ(trail.points().back().position, (Vec2{-3, 0}));
    EXPECT_LE(trail.points().front().age, 0.25f);
    EXPECT_GE(trail.points().size(), 14u);
    // 9 px a unit, the origin at (80, 45): the ribbon lies on x -4.5 to -3, 1 unit wide.
    const auto px = [](Vec2 w) { return std::pair<int, int>{static_cast<int>(80 + w.x * 9), static_cast<int>(45 - w.y * 9)}; };
    draw();
    auto [x, y] = px({-3.3f, 0});
    EXPECT_GT(pixel(x, y).r, 150);  // near the head: almost white
    std::tie(x, y) = px({-5.5f, 0});
    EXPECT_TRUE(near(pixel(x, y), 0, 0, 255));  // older than the trail's time
    std::tie(x, y) = px({-3.3f, 1.5f});
    EXPECT_TRUE(near(pixel(x, y), 0, 0, 255));  // beside it
    // Paused, nothing ages; held still, the ribbon shrinks into the blade.
    const size_t count = trail.points().size();
    engine().time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(trail.points().size(), count);
    engine().time().setTimeScale(1);
    frames(30);
    EXPECT_EQ(trail.points().size(), 1u);
    draw();
    std::tie(x, y) = px({-3.3f, 0});
    EXPECT_TRUE(near(pixel(x, y), 0, 0, 255));
}

}  // namespace
}  // namespace qf::test
