// Scenes built ahead of their load on a worker thread (Engine::prepareScene, SceneAhead.h).
#include "EngineFixture.h"

#include <filesystem>

#include "platform/render/Animator.h"
#include "platform/scene/SceneLoader.h"

namespace qf::test {
namespace {

constexpr const char* kNext = R"({"objects": [
  {"name": "Panel", "components": [{"type": "Animator", "controller": "Fade"}],
   "children": [{"name": "Face", "components": [{"type": "UiImage", "color": [1, 1, 1, 0]}]}]},
  {"name": "Floor", "position": [0, -2], "components": [{"type": "BoxCollider", "size": [10, 1]}]},
  {"name": "Ball", "position": [0, 3],
   "components": [{"type": "RigidBody", "mass": 2}, {"type": "CircleCollider", "radius": 0.5}],
   "behaviours": [{"type": "Recorder"}]},
  {"template": "Box", "name": "Crate", "position": [2, 0]}]})";

class SceneAheadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(assets_ / "animations");
        writeAsset("animations/Fade.json", R"({"entry": "In", "clips": {"In": {"tracks": [
          {"type": "fade", "target": "Face", "keys": [[0, 0], [0.5, 1]]}]}}})");
        writeAsset("templates/Box.json", R"({"name": "Box", "components": [{"type": "BoxCollider", "size": [1, 1]}]})");
        writeAsset("scenes/First.json", R"({"objects": [{"name": "Here"}]})");
        writeAsset("scenes/Next.json", kNext);
    }
    // The state dump and the hooks' log after the load of "Next" from "First" and a second of play.
    std::pair<std::string, std::vector<std::string>> playNext(bool prepared) {
        engine_.reset();
        log().clear();
        EXPECT_FALSE(engine().loadSceneNow("First"));
        if (prepared) engine().prepareScene("Next");
        frames(3);
        EXPECT_FALSE(engine().loadSceneNow("Next"));
        frames(60);
        return {engine().loader().dumpState(), log()};
    }
};

// The same scene whichever thread built it: objects, fields, template copies, the animator's
// controller, the physics and the hooks.
TEST_F(SceneAheadTest, ASceneBuiltAheadPlaysAsTheOneBuiltAtItsLoad) {
    const auto atLoad = playNext(false);
    const auto ahead = playNext(true);
    EXPECT_EQ(ahead.first, atLoad.first);
    EXPECT_EQ(ahead.second, atLoad.second);
    EXPECT_NE(atLoad.first.find("Crate"), std::string::npos);
    ASSERT_NE(engine().find("Panel"), nullptr);
    EXPECT_NE(engine().find("Panel")->get<Animator>()->data(), nullptr);
}

// What was built ahead serves one load: the next load of the scene reads its file again.
TEST_F(SceneAheadTest, WhatWasBuiltAheadServesOneLoad) {
    ASSERT_FALSE(engine().loadSceneNow("First"));
    engine().prepareScene("Next");
    frames(2);
    ASSERT_FALSE(engine().loadSceneNow("Next"));
    EXPECT_NE(engine().find("Crate"), nullptr);
    writeAsset("scenes/Next.json", R"({"objects": [{"name": "Changed"}]})");
    ASSERT_FALSE(engine().loadSceneNow("Next"));
    EXPECT_NE(engine().find("Changed"), nullptr);
    EXPECT_EQ(engine().find("Crate"), nullptr);
}

// The templates read while a scene is built ahead serve the copies its behaviours make: the
// file is not read again in a frame.
TEST_F(SceneAheadTest, TemplatesReadAheadServeTheCopiesMadeInPlay) {
    ASSERT_FALSE(engine().loadSceneNow("First"));
    engine().prepareScene("Next");
    ASSERT_FALSE(engine().loadSceneNow("Next"));
    std::filesystem::remove(assets_ / "templates" / "Box.json");
    EXPECT_NE(engine().instantiate({"Box"}, {1, 1}), nullptr);
}

// A scene prepared and not loaded is dropped by the load of another; a broken one prepared says
// what is wrong at its load, as it would unprepared, and the scene in play stays.
TEST_F(SceneAheadTest, AnotherLoadDropsThePreparedSceneAndABrokenOneFailsAtItsLoad) {
    writeAsset("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    const auto unprepared = engine().loadSceneNow("Broken");
    ASSERT_TRUE(unprepared);
    ASSERT_FALSE(engine().loadSceneNow("First"));
    engine().prepareScene("Next");
    ASSERT_FALSE(engine().loadSceneNow("First"));
    EXPECT_NE(engine().find("Here"), nullptr);
    EXPECT_EQ(engine().find("Ball"), nullptr);
    engine().prepareScene("Broken");
    EXPECT_EQ(engine().loadSceneNow("Broken"), unprepared);
    EXPECT_NE(engine().find("Here"), nullptr);
}

}  // namespace
}  // namespace qf::test
