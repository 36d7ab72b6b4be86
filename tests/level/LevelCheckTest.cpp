// The level checker on a small asset folder: which scenes are levels, and the failures it names.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelCheck.h"

namespace qf {

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillfen-levelcheck-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "solutions");
        fs::create_directories(dir_ / "templates");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
    qf::LevelResult check(const std::string& scene) {
        return qf::checkLevel(dir_.string(), scene, (dir_ / "data").string());
    }
    fs::path dir_;
};

TEST_F(LevelCheckTest, LevelsAreTheWorldsScenesInLevelOrder) {
    for (const char* name : {"A10", "B1", "A2", "Sandbox", "Mundo1", "A26", "C25"}) write(std::string("scenes/") + name + ".json", "{}");
    EXPECT_EQ(qf::levelScenes(dir_.string()), (std::vector<std::string>{"A2", "A10", "B1", "C25"}));
}

TEST_F(LevelCheckTest, FailuresNameTheirCause) {
    const std::string solution = R"({"screen": [1280, 720], "events": []})";
    write("scenes/A1.json", R"({"objects": [{"name": "Player", "behaviours": [{"type": "NoSuchBehaviour"}]}]})");
    write("solutions/A1.json", solution);
    write("scenes/A2.json", R"({"objects": [{"name": "Floor"}]})");
    write("solutions/A2.json", solution);
    write("scenes/A3.json", R"({"objects": []})");
    write("scenes/A4.json", R"({"objects": []})");
    write("solutions/A4.json", R"({"events": 3})");
    // Spikes whose explosion no lose zone shares would sound with sound off.
    write("scenes/A5.json", R"({"objects": [{"name": "Spikes", "behaviours": [{"type": "ItemMalo", "Esplocion": "Boom"}]}]})");
    write("solutions/A5.json", solution);
    write("templates/Boom.json", R"({"name": "Boom"})");
    // Right of the middle with a target further left that it slides away from.
    write("scenes/A6.json", R"({"objects": [{"name": "Ship", "position": [2, 0], "components": [{"type": "Animator"}],
      "behaviours": [{"type": "ControlGanal", "direction": [-3, 6]}]}]})");
    write("solutions/A6.json", solution);
    // A flat item loses, and without a lose zone nothing clears the lost flag on the reload.
    write("scenes/A7.json", R"({"objects": [{"name": "Flat", "behaviours": [{"type": "ItemPlano"}]}]})");
    write("solutions/A7.json", solution);
    // A camera that keeps its view on every screen shape cuts the level's sides on a narrow one.
    write("scenes/A8.json", R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera"}]}]})");
    write("solutions/A8.json", solution);

    const auto broken = check("A1");
    EXPECT_FALSE(broken.passed());
    EXPECT_THAT(broken.line(), HasSubstr("A1 FAILED: "));
    EXPECT_THAT(broken.failure, HasSubstr("NoSuchBehaviour"));

    const auto incomplete = check("A2").failure;
    EXPECT_THAT(incomplete, HasSubstr("exactly one object named Player"));
    EXPECT_THAT(incomplete, HasSubstr("goal"));
    EXPECT_THAT(incomplete, HasSubstr("PanelEntradaSalida"));
    EXPECT_THAT(incomplete, HasSubstr("level music"));
    EXPECT_THAT(incomplete, HasSubstr("needs a camera"));

    EXPECT_THAT(check("A5").failure, HasSubstr("Spikes: Boom needs a lose zone (Perder) with it"));
    EXPECT_THAT(check("A6").failure, HasSubstr("Ship: the ship never takes off"));
    EXPECT_THAT(check("A7").failure, HasSubstr("Flat: a level that can be lost needs a lose zone (Perder)"));
    EXPECT_THAT(check("A8").failure, HasSubstr("Main Camera: the camera needs Resolucion"));
    EXPECT_THAT(check("A3").failure, HasSubstr("no solution"));
    EXPECT_THAT(check("A4").failure, HasSubstr("solution: "));
    EXPECT_THAT(check("Sandbox").failure, HasSubstr("not a level name"));
}

TEST_F(LevelCheckTest, APassedLevelReadsAsOneLine) {
    qf::LevelResult r;
    r.scene = "A1";
    r.won = true;
    r.stars = 3;
    r.seconds = 6.9166;
    EXPECT_EQ(r.line(), "A1 won stars=3 time=6.9s");
}

}  // namespace

}  // namespace qf
