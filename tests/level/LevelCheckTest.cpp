// The level checker on a small asset folder: which scenes are levels, the failures it names, the
// characters' own solutions and the window a person has to play a solution in.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ColourCode.h"
#include "LevelCheck.h"

namespace qf {

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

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
    const std::string camera = R"({"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 6}],
      "behaviours": [{"type": "Resolucion", "targetAspect": 1.7778}]})";
    write("scenes/A9.json", R"({"objects": [)" + camera + R"(, {"name": "Pit", "position": [0, -8],
      "components": [{"type": "BoxCollider", "size": [40, 6], "isTrigger": true}],
      "behaviours": [{"type": "Perder", "Esplocion": "Boom"}]}]})");
    write("solutions/A9.json", solution);
    write("scenes/A10.json", R"({"objects": [)" + camera + R"(, {"name": "Edges",
      "behaviours": [{"type": "Perder", "Esplocion": "Boom"}, {"type": "OutOfView"}]}]})");
    write("solutions/A10.json", solution);
    // A copy of the first world's background in a level of the second.
    write("scenes/B1.json", R"({"objects": [{"template": "FondoMundo1"}]})");
    write("solutions/B1.json", solution);
    write("templates/FondoMundo1.json", R"({"name": "Fondo"})");

    const auto broken = check("A1");
    EXPECT_FALSE(broken.passed());
    EXPECT_THAT(broken.line(), HasSubstr("A1 FAILED: "));
    EXPECT_THAT(broken.failure, HasSubstr("NoSuchBehaviour"));
    EXPECT_THAT(broken.failure, ::testing::Not(HasSubstr("character")));

    const auto incomplete = check("A2").failure;
    EXPECT_THAT(incomplete, HasSubstr("exactly one object named Player"));
    EXPECT_THAT(incomplete, HasSubstr("goal"));
    EXPECT_THAT(incomplete, HasSubstr("PanelEntradaSalida"));
    EXPECT_THAT(incomplete, HasSubstr("level music"));
    EXPECT_THAT(incomplete, HasSubstr("needs a camera"));
    EXPECT_THAT(incomplete, HasSubstr("one copy of its world's background (template FondoMundo1) at the root, has 0"));
    EXPECT_THAT(check("B1").failure, HasSubstr("(template FondoMundo2) at the root, has 0"));

    EXPECT_THAT(check("A5").failure, HasSubstr("Spikes: Boom needs a lose zone (Perder) with it"));
    EXPECT_THAT(check("A6").failure, HasSubstr("Ship: the ship never takes off"));
    EXPECT_THAT(check("A7").failure, HasSubstr("needs a lose zone (Perder) that catches the body leaving the view"));
    // A pit alone lets a body leave at the sides; the zone kept outside the view holds it everywhere.
    EXPECT_THAT(check("A9").failure, HasSubstr("on a 4:3 screen a body leaving the view at (-11.2, -4.5) meets no lose zone"));
    EXPECT_THAT(check("A9").failure, HasSubstr("on a 9:16 screen"));
    EXPECT_THAT(check("A10").failure, Not(HasSubstr("leaving the view")));
    EXPECT_THAT(check("A8").failure, HasSubstr("Main Camera: the camera needs Resolucion"));
    EXPECT_THAT(check("A3").failure, HasSubstr("no solution"));
    EXPECT_THAT(check("A4").failure, HasSubstr("A4.json: "));
    EXPECT_THAT(check("Sandbox").failure, HasSubstr("not a level name"));
}

TEST_F(LevelCheckTest, APassedLevelReadsAsOneLine) {
    qf::LevelResult r;
    r.scene = "A1";
    r.won = true;
    r.stars = 3;
    r.seconds = 6.9166;
    r.characters = r.charactersTried = 6;
    r.windowFrames = 9;
    r.windowPixels = 30;
    EXPECT_EQ(r.line(), "A1 won stars=3 time=6.9s window=9f/30px characters=6/6");
    r.probe.emplace();
    r.probe->runs = 300;
    r.probe->wins = 93;
    r.probe->deadEnds = {{.character = 3, .seed = 3007, .at = {1.24f, -3.38f}}};
    r.notes = {"a note"};
    EXPECT_EQ(r.report(),
              "A1 won stars=3 time=6.9s window=9f/30px characters=6/6 random=31% deadends=1\n"
              "A1 dead end: character 3, seed 3007: the body rests at (1.2, -3.4) out of the player's reach\n"
              "A1 note: a note\n");
}

TEST(RankCorrelation, RanksTiesAndFlatSeries) {
    struct Case {
        std::vector<double> a, b;
        double expected;
    };
    for (const Case& c : {Case{{1, 2, 3, 4}, {10, 20, 30, 45}, 1}, Case{{1, 2, 3, 4}, {9, 7, 5, 1}, -1},
                          // Ranks, not values: one far value weighs as one place.
                          Case{{1, 2, 3, 4}, {1, 2, 1000, 3}, 0.8},
                          // Tied values share their mean rank (2.5).
                          Case{{1, 2, 3, 4}, {1, 5, 5, 9}, 0.9486833}, Case{{1, 2, 3}, {4, 4, 4}, 0}})
        EXPECT_NEAR(qf::rankCorrelation(c.a, c.b), c.expected, 1e-6);
}

TEST(WorldRamp, TheRateFallsAndTheLastLevelsAreHard) {
    std::map<int, int> rates;
    for (int n = 1; n <= 25; ++n) rates[n] = 100 - 3 * n;
    auto ramp = qf::worldRamp('A', rates);
    EXPECT_NEAR(ramp.correlation, -1, 1e-9);
    EXPECT_TRUE(ramp.problems.empty());
    EXPECT_EQ(ramp.line('A'), "world A: rank correlation of random rate with level -1.00");
    rates[2] = 40;   // under half, among the first three of the game
    rates[23] = 80;  // under the median of 1 to 10 (80.5)
    rates[24] = 90;  // above it
    ramp = qf::worldRamp('A', rates);
    EXPECT_THAT(ramp.problems, ::testing::ElementsAre(HasSubstr("A2 is won by 40%"), HasSubstr("A24 (90%) is easier than the median")));
    // The opening rule is the first world's; a world with levels missing is not judged on the ramp.
    EXPECT_THAT(qf::worldRamp('B', rates).problems, ::testing::ElementsAre(HasSubstr("B24")));
    for (int n = 1; n <= 25; ++n) rates[n] = 50;
    EXPECT_THAT(qf::worldRamp('C', rates).problems, ::testing::ElementsAre(HasSubstr("does not fall")));
    rates.erase(7);
    EXPECT_TRUE(qf::worldRamp('C', rates).problems.empty());
}

TEST(ScriptActions, EventsGroupIntoWhatAPersonDoes) {
    std::string error;
    const auto script = qf::parseInputScript(R"({"events": [
        {"frame": 1, "type": "pointer_move", "x": 1, "y": 1},
        {"frame": 2, "type": "pointer_down", "x": 1, "y": 1},
        {"frame": 3, "type": "pointer_move", "x": 2, "y": 1},
        {"frame": 4, "type": "touch_begin", "finger": 1, "x": 5, "y": 5},
        {"frame": 5, "type": "pointer_up", "x": 2, "y": 1},
        {"frame": 5, "type": "touch_begin", "finger": 2, "x": 6, "y": 6},
        {"frame": 6, "type": "touch_move", "finger": 1, "x": 7, "y": 5},
        {"frame": 7, "type": "touch_end", "finger": 1, "x": 7, "y": 5},
        {"frame": 7, "type": "touch_cancel", "finger": 2, "x": 6, "y": 6},
        {"frame": 8, "type": "suspend"},
        {"frame": 9, "type": "tap", "target": "Canvas/Pause"},
        {"frame": 9, "type": "back"},
        {"frame": 10, "type": "touch_move", "finger": 1, "x": 7, "y": 5}]})", &error);
    ASSERT_TRUE(script) << error;
    // A move with nothing pressed and a suspend belong to no action; a move after its finger
    // lifted neither.
    EXPECT_EQ(qf::scriptActions(*script), (std::vector<int>{-1, 0, 0, 1, 0, 2, 1, 1, 2, -1, 3, 4, -1}));
}

// The first level as it ships, with solutions of the test's own.
class LevelCheckOnALevel : public LevelCheckTest {
protected:
    void SetUp() override {
        LevelCheckTest::SetUp();
        const fs::path assets = fs::path(QUILLFEN_SOURCE_DIR) / "assets";
        for (const char* folder : {"templates", "sounds", "animations", "Idiomas"})
            fs::copy(assets / folder, dir_ / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        copyScene();
        fs::copy(assets / "solutions" / "A1.json", dir_ / "solutions" / "A1.json");
    }
    void copyScene() {
        fs::copy(fs::path(QUILLFEN_SOURCE_DIR) / "assets" / "scenes" / "A1.json", dir_ / "scenes" / "A1.json",
                 fs::copy_options::overwrite_existing);
    }
    // Puts the first star where the body hangs from the start.
    void moveFirstStar(const std::string& position) {
        std::ifstream in(dir_ / "scenes" / "A1.json");
        std::string text(std::istreambuf_iterator<char>(in), {});
        const std::string star = "\"name\": \"Estrella1\",\n   \"position\": ";
        const auto at = text.find(star);
        ASSERT_NE(at, std::string::npos);
        text.replace(at + star.size(), text.find(']', at) + 1 - (at + star.size()), position);
        write("scenes/A1.json", text);
    }
    // Adds an object (its JSON and a comma) first in the scene.
    void insertObject(const std::string& object) {
        std::ifstream in(dir_ / "scenes" / "A1.json");
        std::string text(std::istreambuf_iterator<char>(in), {});
        const std::string objects = "\"objects\": [";
        ASSERT_NE(text.find(objects), std::string::npos);
        text.insert(text.find(objects) + objects.size(), object);
        write("scenes/A1.json", text);
    }
    qf::LevelResult check(const qf::CheckOptions& options) {
        return qf::checkLevel(dir_.string(), "A1", (dir_ / "data").string(), options);
    }
    static constexpr const char* kIdle = R"({"screen": [1280, 720], "events": []})";
};

TEST_F(LevelCheckOnALevel, AFragileSolutionFailsWithItsWindow) {
    // A swipe of 16 pixels across the rope: a person's finger lands 12 pixels aside and misses it.
    write("solutions/A1.json", R"({"screen": [1280, 720], "events": [
        {"frame": 60, "type": "pointer_down", "x": 632, "y": 100},
        {"frame": 61, "type": "pointer_move", "x": 640, "y": 100},
        {"frame": 62, "type": "pointer_move", "x": 648, "y": 100},
        {"frame": 63, "type": "pointer_up", "x": 648, "y": 100}]})");
    const auto r = check({.character = 1, .probe = false});
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.stars, 3);
    EXPECT_LT(r.windowPixels, qf::LevelResult::kMinPixels);
    // The body drops straight into the ship: the moment of the cut hardly matters.
    EXPECT_EQ(r.windowFrames, qf::LevelResult::kFrameCap);
    EXPECT_EQ(r.line(), "A1 FAILED: window 30f/" + std::to_string(r.windowPixels) + "px, under 4f/12px");
}

TEST_F(LevelCheckOnALevel, ACharactersOwnSolutionIsUsedWhenPresent) {
    const std::string good = [] {
        std::ifstream in(fs::path(QUILLFEN_SOURCE_DIR) / "assets" / "solutions" / "A1.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    struct Case {
        const char* main;
        const char* own;  // A1.c4.json
        int character;
        const char* expected;
    };
    for (const Case& c : {
             // Every character plays, and the fourth plays its own, which never cuts.
             Case{nullptr, kIdle, 0, "A1 FAILED: character 4: not won after 30.0s"},
             Case{nullptr, "{", 0, "A1 FAILED: character 4: A1.c4.json: "},
             // Only the fourth, whose own solution wins where the level's would not.
             Case{kIdle, nullptr, 4, "A1 won stars=3 time=2.2s characters=1/1"},
             Case{kIdle, nullptr, 3, "A1 FAILED: character 3: not won after 30.0s"},
         }) {
        write("solutions/A1.json", c.main ? c.main : good);
        write("solutions/A1.c4.json", c.own ? c.own : good);
        const auto r = check({.character = c.character, .window = false, .probe = false});
        EXPECT_THAT(r.line(), ::testing::StartsWith(c.expected)) << c.expected;
        if (c.character == 0) {
            EXPECT_EQ(r.characters, 5) << c.expected;
        }
    }
}

TEST_F(LevelCheckOnALevel, RandomPlayersFindTheDeadEnds) {
    // A shelf under the hanging body, above the ship: a body cut onto it rests there for ever,
    // unless the shelf is a slide the player can still move or a flat item, which loses.
    const std::string shelf = R"({"name": "Shelf", "position": [0, 1.8], "components": [{"type": "BoxCollider", "size": [3, 0.3]}]},)";
    const std::string slide = R"({"template": "PiezaArrastre", "position": [0, 1.8]},)";
    struct Case {
        std::string extra;
        int percent;
        bool deadEnds;
    };
    const std::string flat = R"({"template": "Plano", "position": [0, 1.8]},)";
    for (const Case& c : {Case{"", 100, false}, Case{shelf, 0, true}, Case{slide, -1, false}, Case{flat, 0, false}}) {
        if (!c.extra.empty()) insertObject(c.extra);
        const auto r = qf::probeLevel(dir_.string(), "A1", (dir_ / "data").string(), {.character = 1, .runs = 6});
        EXPECT_EQ(r.runs, 6) << c.extra;
        if (c.percent >= 0) {
            EXPECT_EQ(r.percent(), c.percent) << c.extra;
        }
        EXPECT_EQ(!r.deadEnds.empty(), c.deadEnds) << c.extra;
        for (const auto& d : r.deadEnds) {
            EXPECT_EQ(d.character, 1);
            EXPECT_NEAR(d.at.y, 1.8f + 0.15f + 0.35f, 0.05f);
        }
        copyScene();
    }
    // The same seed plays the same run, which replays as a script.
    const auto once = qf::probeRun(dir_.string(), "A1", (dir_ / "data").string(), 2, 2005);
    const auto again = qf::probeRun(dir_.string(), "A1", (dir_ / "data").string(), 2, 2005);
    EXPECT_EQ(qf::writeInputScript(once.script), qf::writeInputScript(again.script));
    EXPECT_FALSE(once.script.events.empty());
    EXPECT_THAT(once.ending, ::testing::StartsWith("won at "));
}

TEST(ColourCode, EachKindOfTouchHasItsFamily) {
    struct Case {
        qf::Color colour;
        const qf::ColourFamily* family;
    };
    const auto& slide = qf::familyOf(qf::TouchKind::Slide);
    const auto& turn = qf::familyOf(qf::TouchKind::Turn);
    const auto& remove = qf::familyOf(qf::TouchKind::Remove);
    for (const Case& c : {Case{slide.reference, &slide}, Case{turn.reference, &turn}, Case{remove.reference, &remove},
                          Case{{0.3f, 0.65f, 1, 1}, &slide},        // a lighter blue, the same hue
                          Case{{1, 0.35f, 0.4f, 1}, &remove},       // across red's hue of 0
                          Case{{0.85f, 0.7f, 0.45f, 1}, nullptr},   // a rope's gold
                          Case{{0.2f, 0.4f, 0.6f, 1}, nullptr},     // a slide's hue, too dark to be one
                          Case{{0.8f, 0.85f, 0.95f, 1}, nullptr}})  // too pale
        EXPECT_EQ(qf::colourFamily(c.colour), c.family) << c.colour.r << " " << c.colour.g << " " << c.colour.b;
}

TEST_F(LevelCheckOnALevel, TheRulesBeyondTheWinNameWhatBreaksThem) {
    // A blue block nobody can move, a turning saw cut by the top of a 16:9 view and a star where the
    // body hangs; the solution's cut starts beside the pause button.
    insertObject(R"({"name": "Bloque", "position": [4, 0], "components": [
        {"type": "Sprite", "picture": "box", "color": [0.35, 0.7, 0.95, 1], "size": [1, 1]},
        {"type": "BoxCollider", "size": [1, 1]}]},
      {"name": "Sierra", "position": [-4, 5.8], "components": [
        {"type": "Sprite", "picture": "saw", "size": [1.4, 1.4]}], "behaviours": [{"type": "GirarContinua"}]},)");
    moveFirstStar("[\n    0,\n    2.85\n   ]");
    write("solutions/A1.json", R"({"screen": [1280, 720], "events": [
        {"frame": 60, "type": "pointer_down", "x": 40, "y": 170},
        {"frame": 62, "type": "pointer_move", "x": 700, "y": 90},
        {"frame": 63, "type": "pointer_up", "x": 700, "y": 90}]})");
    // Reported only, they are notes.
    const auto r = check({.character = 1, .window = false, .probe = false, .enforce = false});
    EXPECT_THAT(r.notes, ::testing::UnorderedElementsAre(
                             "Bloque cannot be acted on but is drawn in the slides' blue",
                             // The view of a 4:3 screen is taller: the saw is inside it.
                             "Sierra reaches past the view on a 16:9 screen",
                             HasSubstr("the solution: the action at frame 60 starts at (40, 170), 52 px from the HUD's Pause"),
                             "takes 1 star in 20 s with no input"));
    // Enforced, they fail the level.
    const auto enforced = check({.character = 1, .window = false, .probe = false, .enforce = true});
    EXPECT_THAT(enforced.failure, HasSubstr("Bloque cannot be acted on"));
    EXPECT_TRUE(enforced.notes.empty());
}

TEST_F(LevelCheckOnALevel, AWinCountsOnlyOnceSaved) {
    // A flat bar pressed against the hanging body from the start: cut after its seventh second
    // there, the body still falls into the ship, and the loss under way restarts the level.
    const fs::path scene = dir_ / "scenes" / "A1.json";
    std::string text = [&] {
        std::ifstream in(scene);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string objects = "\"objects\": [";
    ASSERT_NE(text.find(objects), std::string::npos);
    text.insert(text.find(objects) + objects.size(), R"({"name": "Bar", "position": [0.33, 2.85],
      "components": [{"type": "BoxCollider", "size": [0.2, 0.4]}], "behaviours": [{"type": "ItemPlano"}]},)");
    write("scenes/A1.json", text);
    auto cutAt = [](int frame) {
        std::string events;
        for (int i = 0; i <= 7; ++i)
            events += std::string(i ? ", " : "") + R"({"frame": )" + std::to_string(frame + i) + R"(, "type": ")" +
                      (i == 0 ? "pointer_down" : i == 7 ? "pointer_up" : "pointer_move") + R"(", "x": )" +
                      std::to_string(580 + 20 * std::min(i, 6)) + R"(, "y": 90})";
        return R"({"screen": [1280, 720], "events": [)" + events + "]}";
    };
    write("solutions/A1.json", cutAt(60));
    EXPECT_EQ(check({.window = false, .probe = false}).line(), "A1 won stars=3 time=2.2s characters=6/6");
    // The fourth character's own cut comes too late: it enters the ship, and is lost there.
    write("solutions/A1.c4.json", cutAt(440));
    const auto late = check({.window = false, .probe = false});
    EXPECT_EQ(late.line(), "A1 FAILED: character 4: lost at 8.0s (the level restarts)");
    EXPECT_EQ(late.characters, 5);
}

}  // namespace

}  // namespace qf
