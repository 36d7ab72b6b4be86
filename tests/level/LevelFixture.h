// A headless engine with the game's behaviours, the test ads, the save store on a temporary data
// folder and every piece of process-wide state back at its start. Scenes are written in a few
// lines of JSON; the trace is kept to count what was played, saved and loaded.
#pragma once

#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "ads/InterticialADS.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/UiText.h"
#include "platform/services/RecordingBridge.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Trace.h"
#include "platform/time/Time.h"
#include "progress/PartidaActual.h"
#include "progress/SaveLoad.h"

namespace qf::test {

class LevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        services_ = scriptedAdsServices();
        if (androidBridge_)
            services_.android = androidBridge_;
        else if (recordBridge_)
            services_.android = [this](Engine& e) -> std::unique_ptr<AndroidBridge> {
                auto bridge = std::make_unique<RecordingBridge>(&e.trace());
                bridge_ = bridge.get();
                return bridge;
            };
        ads_ = static_cast<ScriptedAds*>(&engine().ads());
        qf::registerBehaviours(engine().types());
        engine().trace().setOutput(&trace_);
        engine().onSceneLoaded = [this](const std::string& name) {
            engine().trace().emit("scene_loaded", {{"scene", name}});
        };
        engine().onSceneError = [this](const std::string& message) { errors_ += message + "\n"; };
        std::filesystem::create_directories(assets_ / "data");
        SaveLoad::setDataFolder((assets_ / "data").string());
        std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "sounds", assets_ / "sounds");
        std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "music", assets_ / "music");
        std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "animations",
                              assets_ / "animations");
        std::filesystem::copy(std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets" / "templates" / "Aviso.json",
                              assets_ / "templates" / "Aviso.json");
    }
    void TearDown() override {
        resetGameState();
        EngineTest::TearDown();
    }

    void seconds(double s) { frames(static_cast<int>(s / kFixedFrame + 0.5)); }
    // The back key goes down in the next frame.
    void pressBackNextFrame() {
        InputScript script;
        script.events.insert({engine().frameCount() + 1, InputEvent{InputEvent::Kind::Back, {}, 0, {}}});
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(script)));
    }
    SceneObject* at(const std::string& path) { return engine().findByPath(path); }
    float timeScale() { return engine().time().timeScale(); }

    // Trace lines holding every one of the fragments, e.g. count({"sound_played", "Click"}).
    int count(std::initializer_list<std::string> fragments) const {
        std::istringstream lines(trace_.str());
        int n = 0;
        for (std::string line; std::getline(lines, line);) {
            bool all = true;
            for (auto& f : fragments) all = all && line.find(f) != std::string::npos;
            n += all;
        }
        return n;
    }
    // The text of the notice on screen (Aviso), or "" when there is none.
    std::string notice() {
        SceneObject* line = engine().findByPath("Aviso/Panel/Texto");
        return line && line->activeInHierarchy() && !line->destroyed() ? line->get<UiText>()->text() : "";
    }
    int loads(const std::string& scene) const { return count({"\"scene_loaded\"", "\"scene\":\"" + scene + "\""}); }
    int sounds(const std::string& objectPath) const {
        return count({"\"sound_played\"", "\"object\":\"" + objectPath + "\""});
    }
    bool fileExists(const std::string& name) const {
        SaveLoad::finishWrites();
        return std::filesystem::exists(assets_ / "data" / name);
    }

    std::ostringstream trace_;
    ScriptedAds* ads_ = nullptr;
    bool recordBridge_ = false;         // set before SetUp: the recording bridge instead of the desktop's
    RecordingBridge* bridge_ = nullptr;
    std::function<std::unique_ptr<AndroidBridge>(Engine&)> androidBridge_;  // set before SetUp: this bridge
    std::string errors_;  // scene and template errors reported at run time
};

}  // namespace qf::test
