// The swipe: its recorded path and edge collider, the trail, cutting a rope from the touched link
// on, the cutting sound, and what watches the cut.
#include "LevelSceneTest.h"
#include "mechanics/Blade.h"
#include "mechanics/CortaCuerda.h"
#include "platform/physics/HingeJoint.h"

namespace qf::test {
namespace {

// A rope of 8 links hanging from (0, 3): link k's centre is at y = 2.85 - 0.3 k.
std::string rope() {
    std::string s = R"({"name": "Rope", "position": [0, 3], "components": [{"type": "RigidBody", "bodyType": "static"}],
                        "children": [)";
    for (int k = 0; k < 8; ++k)
        s += (k ? "," : "") + std::string(R"({"name": "Link)") + std::to_string(k) + R"(", "tag": "Cuerda", "position": [0, )" +
             std::to_string(-0.3 * k - 0.15) + R"(], "components": [{"type": "RigidBody", "mass": 0.5},
              {"type": "BoxCollider", "size": [0.1, 0.3]},
              {"type": "HingeJoint", "anchor": [0, 0.15], "connectedBody": "Rope)" + (k ? "/Link" + std::to_string(k - 1) : "") +
             R"("}]})";
    return s + "]}";
}

std::string bladeScene(bool withCutter = true) {
    std::string s = std::string(R"({"objects": [)") + kCamera + "," + rope() + R"(,
      {"name": "Blade", "components": [{"type": "RigidBody", "bodyType": "kinematic"}],
       "behaviours": [{"type": "Blade", "bladeTrailPrefab": "Trail", "edgeCollider": "Filo"}]},
      {"name": "Hint", "behaviours": [{"type": "DesativarSiCorto"}]},
      {"name": "Filo", "components": [{"type": "EdgeCollider", "isTrigger": true}, {"type": "AudioSource", "clip": "cut"}])";
    if (withCutter) s += R"(, "behaviours": [{"type": "CortaCuerda"}])";
    return s + "}]}";
}

class BladeTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        writeAsset("templates/Trail.json", R"({"name": "Trail", "components": [{"type": "Sprite", "picture": "glow"}]})");
    }
    Blade& blade() { return *obj("Blade").get<Blade>(); }
    EdgeCollider& edge() { return *obj("Filo").get<EdgeCollider>(); }
    std::vector<bool> joints() {
        std::vector<bool> out;
        for (int k = 0; k < 8; ++k) out.push_back(obj("Rope/Link" + std::to_string(k)).get<HingeJoint>() != nullptr);
        return out;
    }
    // Lets the rope settle, then a stroke down through links 3 to 5 (x = 0, y 1.95 to 1.35).
    void swipeThroughLinks() {
        frames(30);
        play(R"({"frame": 31, "type": "pointer_down", )" + at({0.02f, 2.0f}) + R"(},
                {"frame": 32, "type": "pointer_move", )" + at({-0.02f, 1.4f}) + R"(},
                {"frame": 40, "type": "pointer_up", )" + at({-0.02f, 1.4f}) + "}");
    }
};

TEST_F(BladeTest, PathRecordsAPointEveryFrameWhileHeldAndEmptiesOnRelease) {
    load("Level", bladeScene());
    const Vec2 a{-3, -2}, b{-2, -2};
    play(R"({"frame": 2, "type": "pointer_down", )" + at(a) + R"(},
            {"frame": 3, "type": "pointer_move", )" + at(b) + R"(},
            {"frame": 9, "type": "pointer_up", )" + at(b) + "}");
    frames(2);
    // The press records its point twice: once starting, once in that frame's update.
    EXPECT_EQ(blade().listPosicion, (std::vector<Vec2>{a, a}));
    EXPECT_TRUE(blade().isCutting);
    EXPECT_EQ(obj("Blade").position(), a);
    ASSERT_EQ(obj("Blade").childCount(), 1u);
    EXPECT_EQ(blade().currentBladeTrail.get(), obj("Blade").child(0));
    EXPECT_EQ(edge().segmentCount(), 0u);  // two equal points: no shape
    frames(3);
    // Held still, the same point goes on being appended; the collider carries the whole path.
    EXPECT_EQ(blade().listPosicion, (std::vector<Vec2>{a, a, b, b, b}));
    EXPECT_EQ(edge().points(), blade().listPosicion);
    EXPECT_EQ(edge().segmentCount(), 1u);
    EXPECT_EQ(obj("Blade").position(), b);
    frames(4);
    EXPECT_FALSE(blade().isCutting);
    EXPECT_TRUE(blade().listPosicion.empty());
    EXPECT_TRUE(edge().points().empty());
    EXPECT_EQ(obj("Blade").childCount(), 0u);
    EXPECT_FALSE(blade().currentBladeTrail);
    // The next 0.1 s tick switches the empty collider off until the next press.
    frames(6);
    EXPECT_FALSE(edge().enabled());
}

TEST_F(BladeTest, TickSwitchesTheColliderOffUntilTheNextFrameOfTheSwipe) {
    load("Level", bladeScene());
    play(R"({"frame": 1, "type": "pointer_down", )" + at({-3, -2}) + R"(},
            {"frame": 2, "type": "pointer_move", )" + at({-2, -2}) + "}");
    std::vector<bool> enabledAfterFrame;
    for (int i = 0; i < 13; ++i) {
        frames(1);
        enabledAfterFrame.push_back(edge().enabled());
    }
    // Off after each frame whose timers reached a multiple of 0.1 s, on again the frame after.
    EXPECT_EQ(std::count(enabledAfterFrame.begin(), enabledAfterFrame.end(), false), 2);
    EXPECT_TRUE(enabledAfterFrame.back() || enabledAfterFrame[enabledAfterFrame.size() - 2]);
    EXPECT_EQ(edge().points().size(), 14u);
}

TEST_F(BladeTest, ReleaseWithoutAPressOnlyEmptiesThePath) {
    load("Level", bladeScene());
    play(R"({"frame": 2, "type": "pointer_up", )" + at({0, 0}) + "}");
    frames(3);
    EXPECT_FALSE(blade().isCutting);
    EXPECT_TRUE(blade().listPosicion.empty());
}

TEST_F(BladeTest, TouchedLinkAndAllAfterItLoseTheirJoints) {
    load("Level", bladeScene());
    frames(1);
    CortaCuerda& cutter = *obj("Filo").get<CortaCuerda>();
    // A link outside any rope cannot be walked.
    cutter.RecorrerCadena(nullptr, &obj("Rope/Link3"));
    EXPECT_FALSE(PartidaActual::cortoSoga);
    cutter.RecorrerCadena(&obj("Rope"), &obj("Rope/Link3"));
    EXPECT_EQ(joints(), (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_TRUE(PartidaActual::cortoSoga);
    // Walking it again finds nothing more to remove.
    cutter.RecorrerCadena(&obj("Rope"), &obj("Rope/Link5"));
    EXPECT_EQ(joints(), (std::vector<bool>{true, true, true, false, false, false, false, false}));
}

TEST_F(BladeTest, SwipeAcrossARopeCutsItOnceWithOneSoundAndHidesTheHint) {
    load("Level", bladeScene());
    swipeThroughLinks();
    frames(1);
    EXPECT_TRUE(obj("Hint").activeSelf());
    frames(3);
    EXPECT_EQ(joints(), (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_TRUE(PartidaActual::cortoSoga);
    EXPECT_FALSE(obj("Hint").activeSelf());
    // Three links entered the zone together: the sound started once and was not restarted.
    EXPECT_EQ(played(), (std::vector<std::string>{"cut@Filo"}));
    frames(20);
    EXPECT_FALSE(obj("Hint").activeSelf());
}

TEST_F(BladeTest, WithTheSoundOffTheCutIsSilent) {
    SaveLoad::configGeneral.sonido = false;
    load("Level", bladeScene());
    swipeThroughLinks();
    frames(10);
    EXPECT_FALSE(joints()[3]);
    EXPECT_TRUE(played().empty());
}

TEST_F(BladeTest, OnlyACutterClearsTheCutFlag) {
    PartidaActual::cortoSoga = true;
    load("Level", bladeScene(false));
    frames(1);
    EXPECT_TRUE(PartidaActual::cortoSoga);
    EXPECT_FALSE(obj("Hint").activeSelf());
    load("Level", bladeScene(true));
    EXPECT_FALSE(PartidaActual::cortoSoga);
}

}  // namespace
}  // namespace qf::test
