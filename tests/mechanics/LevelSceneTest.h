// A headless level for the mechanics: the game's behaviours registered, the level state and the
// records reset around each test, short sound clips, scripted input and the trace's sounds.
#pragma once

#include <sstream>

#include "EngineFixture.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/services/Trace.h"
#include "progress/DatosEstaticos.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"

namespace qf::test {

class LevelSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        std::filesystem::create_directories(assets_ / "sounds");
        for (const char* clip : {"cut", "bump", "zap", "portal", "click"})
            writeAsset(std::string("sounds/") + clip + ".json", R"({"length": 0.5, "notes": [{"len": 0.4}]})");
        EngineOptions o;
        o.headless = true;
        o.assetDir = assets_.string();
        o.dataDir = (assets_ / "data").string();
        o.touchScreen = touchScreen();
        engine_ = std::make_unique<Engine>(o, services_);
        qf::registerBehaviours(engine_->types());
        engine_->trace().setOutput(&trace_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetGameState();
    }
    virtual bool touchScreen() const { return false; }

    // Feeds the events (the inside of a script's "events" list) from the next frame on.
    void play(const std::string& events) {
        std::string error;
        auto script = parseInputScript(R"({"events": [)" + events + "]}", &error);
        ASSERT_TRUE(script) << error;
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(*script)));
    }
    // Screen pixels of a world point, for the camera of half-height 5 at the origin on 1280x720.
    static std::string at(Vec2 world) {
        return R"("x": )" + std::to_string(640 + world.x * 72) + R"(, "y": )" + std::to_string(360 - world.y * 72);
    }
    // The sound_played events so far, as "clip@object path".
    std::vector<std::string> played() const {
        return soundsPlayed(trace_.str());
    }
    SceneObject& obj(const std::string& path) {
        SceneObject* o = engine().findByPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }

    std::stringstream trace_;
};

constexpr const char* kCamera = R"({"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5}]})";

}  // namespace qf::test
