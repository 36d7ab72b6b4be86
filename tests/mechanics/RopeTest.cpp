// The game's own rope, player and blade templates: every character hangs on a rope without
// stretching it or shaking for a minute of play, a swipe of the blade cuts it, and the links it
// frees fall away.
#include <cmath>
#include <map>

#include "LevelSceneTest.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"

namespace qf::test {
namespace {

constexpr float kLink = 0.3f;    // link length in the rope templates
constexpr float kRadius = 0.35f;  // the player's

// Rope `rope` hung at (0, 3), turned by `angle` degrees, with the player on its last link and the
// blade: what a level writes to hang the player.
std::string hangingScene(int links, float angle) {
    const float a = angle * 3.14159265f / 180;
    const float reach = links * kLink + kRadius;
    const std::string last = "Link" + std::to_string(links - 1);
    return std::string(R"({"objects": [)") + kCamera + R"(,
      {"template": "Cuerda)" + std::to_string(links) + R"(", "name": "Cuerda", "position": [0, 3], "rotation": )" +
           std::to_string(angle) + R"(,
       "children": [{"name": ")" + last + R"(", "components": [
         {"type": "HingeJoint", "anchor": [0, -0.15], "connectedBody": "Player"}]}]},
      {"template": "Player", "position": [)" + std::to_string(std::sin(a) * reach) + ", " +
           std::to_string(3 - std::cos(a) * reach) + R"(], "rotation": )" + std::to_string(angle) + R"(},
      {"template": "Cuchilla"}]})";
}

class RopeTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        for (const auto& t : std::filesystem::directory_iterator(QUILLFEN_SOURCE_DIR "/assets/templates"))
            if (t.path().extension() == ".json")
                std::filesystem::copy_file(t.path(), assets_ / "templates" / t.path().filename());
    }
    // Sum of the gaps at the rope's joints (anchor, links, player) over the rope's length.
    float stretch(int links) {
        const Vec2 top = obj("Cuerda").position();
        Vec2 end = top;
        float gaps = 0;
        for (int k = 0; k < links; ++k) {
            const Transform2D w = obj("Cuerda/Link" + std::to_string(k)).world();
            gaps += distance(w.apply({0, kLink / 2}), end);
            end = w.apply({0, -kLink / 2});
        }
        gaps += distance(obj("Player").world().apply({0, kRadius}), end);
        return gaps / (links * kLink);
    }
};

// Characters by mass: 3 weighs 8, 2 weighs 9, 1 the scene's 10, 6 weighs 12, 5 weighs 13.
struct Hanging {
    int player;
    float mass;
    int links;
};

void PrintTo(const Hanging& h, std::ostream* os) { *os << "character " << h.player << ", " << h.links << " links"; }

class RopeHoldsTest : public RopeTest, public ::testing::WithParamInterface<Hanging> {};

TEST_P(RopeHoldsTest, HangsAMinuteStillAndUnstretched) {
    const Hanging h = GetParam();
    SaveLoad::partida.player = h.player;
    load("Level", hangingScene(h.links, 0));
    frames(1);
    ASSERT_FLOAT_EQ(obj("Player").get<RigidBody>()->currentMass(), h.mass);
    float worst = stretch(h.links);
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    float fastest = 0;
    for (int f = 1; f < 3600; ++f) {
        frames(1);
        worst = std::max(worst, stretch(h.links));
        if (f < 120) continue;  // the first two seconds settle the drop onto the joints
        const Vec2 p = obj("Player").position();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        fastest = std::max(fastest, obj("Player").get<RigidBody>()->velocity().length());
    }
    RecordProperty("worstStretchPercent", std::to_string(worst * 100));
    EXPECT_LE(worst, 0.05f);
    // No jitter: once settled the body rests within a millimetre.
    EXPECT_LE(high.x - low.x, 1e-3f);
    EXPECT_LE(high.y - low.y, 1e-3f);
    EXPECT_LE(fastest, 0.01f);
}

TEST_P(RopeHoldsTest, SwingsAMinuteUnstretched) {
    const Hanging h = GetParam();
    SaveLoad::partida.player = h.player;
    // Let go at 80 degrees from the vertical: the pull at the bottom of the swing is near 3 g.
    load("Level", hangingScene(h.links, 80));
    float worst = 0;
    for (int f = 0; f < 3600; ++f) {
        frames(1);
        worst = std::max(worst, stretch(h.links));
    }
    RecordProperty("worstStretchPercent", std::to_string(worst * 100));
    EXPECT_LE(worst, 0.05f);
    EXPECT_LT(obj("Player").position().y, 3.0f);  // still hanging below the anchor
}

INSTANTIATE_TEST_SUITE_P(Characters, RopeHoldsTest,
                         ::testing::Values(Hanging{3, 8, 8}, Hanging{2, 9, 8}, Hanging{1, 10, 8}, Hanging{6, 12, 8},
                                           Hanging{5, 13, 8}, Hanging{5, 13, 4}, Hanging{5, 13, 12}),
                         [](const auto& info) {
                             return "Mass" + std::to_string(static_cast<int>(info.param.mass)) + "Links" +
                                    std::to_string(info.param.links);
                         });

// The desktop build swipes with the mouse, a phone with the first finger.
class RopeCutTest : public RopeTest, public ::testing::WithParamInterface<bool> {
protected:
    bool touchScreen() const override { return GetParam(); }
    std::string stroke(int frame, const char* kind, Vec2 p) {
        static const std::map<std::string, std::pair<std::string, std::string>> kinds = {
            {"down", {"pointer_down", "touch_begin"}}, {"move", {"pointer_move", "touch_move"}}, {"up", {"pointer_up", "touch_end"}}};
        const auto& k = kinds.at(kind);
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": ")" + (GetParam() ? k.second : k.first) +
               R"(", "finger": 0, )" + at(p) + "}";
    }
};

TEST_P(RopeCutTest, ASwipeAcrossTheRopeDropsThePlayer) {
    load("Level", hangingScene(8, 0));
    frames(300);  // long enough for the rope to fall asleep
    const float y = obj("Player").position().y;
    // Across link 4 (centre 3 - 0.15 - 4 * 0.3 = 1.65), left to right.
    play(stroke(301, "down", {-1, 1.65f}) + "," + stroke(302, "move", {0, 1.65f}) + "," + stroke(303, "move", {1, 1.65f}) +
         "," + stroke(304, "up", {1, 1.65f}));
    frames(40);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(obj("Cuerda/Link" + std::to_string(k)).get<HingeJoint>() != nullptr, k < 4) << "link " << k;
    EXPECT_TRUE(PartidaActual::cortoSoga);
    EXPECT_LT(obj("Player").position().y, y - 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"cut@Cuchilla/Filo"}));
}

INSTANTIATE_TEST_SUITE_P(Builds, RopeCutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Pointer"; });

TEST_F(RopeTest, ASwipeHeldAWhileBeforeItReachesTheRopeCutsIt) {
    load("Level", hangingScene(8, 0));
    frames(300);
    std::string events = R"({"frame": 301, "type": "pointer_down", )" + at({-2, 1.65f}) + "}";
    for (int f = 302; f < 420; ++f)
        events += R"(, {"frame": )" + std::to_string(f) + R"(, "type": "pointer_move", )" + at({-2 + (f - 302) / 59.0f, 1.65f}) + "}";
    play(events);
    frames(200);
    EXPECT_TRUE(PartidaActual::cortoSoga);
    EXPECT_EQ(obj("Cuerda/Link4").get<HingeJoint>(), nullptr);
}

TEST_F(RopeTest, TheLinksBelowACutFallAwayAndTheCutLinkHangsOn) {
    load("Level", hangingScene(8, 0));
    frames(300);
    // Across link 4, as above: links 5 to 7 hang from nothing now.
    std::string events = R"({"frame": 301, "type": "pointer_down", )" + at({-1, 1.65f}) + "}";
    for (int f = 302; f <= 304; ++f)
        events += R"(, {"frame": )" + std::to_string(f) + R"(, "type": "pointer_move", )" + at({-1 + (f - 301) * 0.7f, 1.65f}) + "}";
    play(events + R"(, {"frame": 305, "type": "pointer_up", )" + at({1.1f, 1.65f}) + "}");
    frames(20);
    auto link = [&](int k) { return engine().findByPath("Cuerda/Link" + std::to_string(k)); };
    for (int k = 0; k < 8; ++k) {
        ASSERT_NE(link(k), nullptr) << "link " << k;
        // The freed links collide with nothing and fade; the cut one and those above stay solid.
        EXPECT_EQ(link(k)->get<Collider>() != nullptr, k <= 4) << "link " << k;
        EXPECT_EQ(link(k)->get<Sprite>()->fade() < 1, k > 4) << "link " << k;
    }
    frames(60);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(link(k) != nullptr, k <= 4) << "link " << k;
    // The cut link still hangs from the one above it.
    EXPECT_NEAR(distance(link(4)->world().apply({0, kLink / 2}), link(3)->world().apply({0, -kLink / 2})), 0, 0.02f);
}

}  // namespace
}  // namespace qf::test
