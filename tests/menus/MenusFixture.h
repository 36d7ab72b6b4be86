// The game on its own assets, headless, with the scripted ads and a temporary data folder: scenes
// are entered as a player enters them, controls tapped by their paths, the trace kept.
#pragma once

#include <sstream>

#include "EngineFixture.h"
#include "ads/ADSAndroidVideoBoni.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/services/ScriptedAds.h"
#include "platform/services/Trace.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace qf::test {

class MenusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        services_ = scriptedAdsServices();
        std::filesystem::create_directories(data());
        startGame();
    }
    void TearDown() override {
        resetGameState();
        EngineTest::TearDown();
    }
    std::filesystem::path data() const { return assets_ / "data"; }
    // A new process on the game's assets and the test's data folder, up to the start-up's words.
    void startGame(const std::string& language = "en") {
        engine_.reset();
        resetGameState();
        SaveLoad::setDataFolder(data().string());
        EngineOptions o;
        o.headless = true;
        o.assetDir = (std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets").string();
        o.dataDir = data().string();
        o.language = language;
        engine_ = std::make_unique<Engine>(o, services_);
        ads_ = static_cast<ScriptedAds*>(&engine_->ads());
        registerBehaviours(engine_->types());
        trace_.str("");
        engine_->trace().setOutput(&trace_);
        loaded_.clear();
        engine_->onSceneLoaded = [this](const std::string& name) {
            loaded_.push_back(name);
            loadedAt_ = engine_->frameCount();
        };
        engine_->onSceneError = [](const std::string& message) { ADD_FAILURE() << message; };
        Config::Load();
    }
    void start(const std::string& scene) {
        auto err = engine().loadSceneNow(scene);
        ASSERT_FALSE(err) << *err;
        frames(2);
    }
    // Runs until `scene` is loaded (at most `limit` seconds), then through its entry transition.
    bool reach(const std::string& scene, double limit = 5) {
        for (int i = 0; i < limit / kFixedFrame && (loaded_.empty() || loaded_.back() != scene); ++i) frames(1);
        if (loaded_.empty() || loaded_.back() != scene) return false;
        frames(60);
        return true;
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(engine().findByPath(path)) << path;
        InputScript script;
        InputEvent e;
        e.kind = InputEvent::Kind::Tap;
        e.target = path;
        script.events.insert({engine().frameCount() + 1, e});
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(script)));
        frames(2);
    }
    bool shown(const std::string& path) {
        SceneObject* o = engine().findByPath(path);
        return o && o->activeInHierarchy();
    }
    Color color(const std::string& path) { return engine().findByPath(path)->get<UiImage>()->color; }
    std::string text(const std::string& path) { return engine().findByPath(path)->get<UiText>()->text(); }
    bool lit(const std::string& star) { return color(star) == Color{1, 1, 1, 1}; }
    int unlockSounds() const {
        std::istringstream lines(trace_.str());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find("sound_played") != std::string::npos && line.find("SonidoDesbloqueo") != std::string::npos;
        return n;
    }
    // Stars of level n of world 1 in memory, so a star total can be set up.
    static void stars(int world1Levels, int each) {
        for (int i = 0; i < world1Levels; ++i) {
            SaveLoad::partida.mundo1.Niveles[static_cast<size_t>(i)].desbloqueado = true;
            SaveLoad::partida.mundo1.Niveles[static_cast<size_t>(i)].estrellas = each;
        }
    }
    // The rewarded video loads, is shown by the tap on `watch`, and pays out.
    void watchVideo(const std::string& watch) {
        ads_->finishLoad(AdKind::Rewarded, true);
        frames(1);
        tap(watch);
        frames(1);
        ads_->earnReward();
        frames(1);
        ads_->close();
        frames(2);
    }

    ScriptedAds* ads_ = nullptr;
    std::ostringstream trace_;
    std::vector<std::string> loaded_;
    uint64_t loadedAt_ = 0;
};

}  // namespace qf::test
