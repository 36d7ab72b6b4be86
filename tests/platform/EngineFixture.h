// A headless engine over a temporary asset folder, for tests that build small scenes from a few
// lines of JSON and drive frames by hand.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneBehaviour.h"
#include "platform/time/Time.h"

namespace qf::test {

// The sound_played events of a trace, as "clip@object path", in order.
std::vector<std::string> soundsPlayed(const std::string& traceText);

// Hooks it sees, appended as "Name.hook" to a shared log.
class Recorder : public SceneBehaviour {
public:
    static const FieldList& fieldList() {
        static const FieldList f = {field("label", &Recorder::label)};
        return f;
    }
    static std::vector<std::string>& log() {
        static std::vector<std::string> l;
        return l;
    }
    std::string label;
    std::string name() const { return label.empty() ? object().name() : label; }
    void onCreate() override { log().push_back(name() + ".create"); }
    void onStart() override { log().push_back(name() + ".start"); }
    void onFrame() override { log().push_back(name() + ".frame"); }
    void onZoneEnter(Collider& other) override;
    void onZoneStay(Collider& other) override;
    void onContactBegin(const Contact& c) override { log().push_back(name() + ".contactBegin:" + c.other->name()); }
    void onContactEnd(const Contact& c) override { log().push_back(name() + ".contactEnd:" + c.other->name()); }
    void onTap() override { log().push_back(name() + ".tap"); }
    void onPress() override { log().push_back(name() + ".press"); }
    void onRelease() override { log().push_back(name() + ".release"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets_ = std::filesystem::temp_directory_path() /
                  ("quillfen-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_ / "scenes");
        std::filesystem::create_directories(assets_ / "templates");
        Recorder::log().clear();
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(assets_);
    }

    void writeAsset(const std::string& relative, const std::string& text) {
        std::ofstream(assets_ / relative) << text;
    }
    Engine& engine() {
        if (!engine_) {
            EngineOptions o;
            o.headless = true;
            o.assetDir = assets_.string();
            o.dataDir = (assets_ / "data").string();
            o.bakedDir = bakedDir_;
            engine_ = std::make_unique<Engine>(o, services_);
            engine_->types().add<Recorder>("Recorder");
        }
        return *engine_;
    }
    // Writes scenes/NAME.json and loads it; fails the test on a load error.
    void load(const std::string& name, const std::string& sceneJson) {
        writeAsset("scenes/" + name + ".json", sceneJson);
        auto err = engine().loadSceneNow(name);
        ASSERT_FALSE(err) << *err;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kFixedFrame);
    }
    static std::vector<std::string>& log() { return Recorder::log(); }
    // Log entries that start with `prefix`.
    static std::vector<std::string> logOf(const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& l : log())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    std::filesystem::path assets_;
    EngineServices services_ = standardServices();  // what engine() builds its engine on
    std::string bakedDir_ = QUILLFEN_BINARY_DIR "/baked";  // the build's own
    std::unique_ptr<Engine> engine_;
};

}  // namespace qf::test
