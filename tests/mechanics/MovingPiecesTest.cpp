// Pieces that move by themselves: back and forth between markers, and toward a target.
#include "LevelSceneTest.h"

#include <cmath>

#include "mechanics/MoverX.h"
#include "platform/time/Time.h"

namespace qf::test {
namespace {

// Markers at x = 0 and x = 1; the piece starts at 0.1 and steps about 0.25 a frame (speed 15).
std::string moverScene(float directionY) {
    // The markers sit at y = 3 and y = -3, off the piece's own line at y = 0, so the tests using
    // this scene also show that only their x counts for the turn. The direction's x is written as
    // 0 although the piece travels in x; only its y comes from the caller.
    return std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Min", "position": [0, 3]}, {"name": "Max", "position": [1, -3]},
      {"name": "Pieza", "position": [0.1, 0],
       "behaviours": [{"type": "MoverX", "speed": 15, "direction": [0, )" + std::to_string(directionY) + R"(],
                       "puntoMinimo": "Min", "PuntoMaximo": "Max"}]}]})";
}

using MoverTest = LevelSceneTest;

// It passes each marker by one step, stands for the frame it turns, and comes back.
TEST_F(MoverTest, TurnsOneStepPastEachMarkerAfterAStillFrame) {
    // With a y of 0 the whole step goes into x, 15 / 60 = 0.25 a frame. Four steps take 0.1 to
    // 1.1, frame 5 finds the piece past 1 and only flips it, and frame 6 is the first step back,
    // to 0.85. The left end works alike: -0.15 on frame 10, the flip on frame 11.
    load("Mover", moverScene(0));
    const std::vector<float> xs = {0.35f, 0.6f, 0.85f, 1.1f, 1.1f, 0.85f, 0.6f, 0.35f, 0.1f, -0.15f, -0.15f, 0.1f};
    const std::vector<bool> right = {true, true, true, true, false, false, false, false, false, false, true, true};
    for (size_t i = 0; i < xs.size(); ++i) {
        frames(1);
        EXPECT_NEAR(obj("Pieza").position().x, xs[i], 1e-4) << "frame " << i + 1;
        // The flag changes on the still frame itself, not on the step that passes the marker: at
        // 1.1 it is true on frame 4 and false on frame 5.
        EXPECT_EQ(obj("Pieza").get<MoverX>()->moPositivo, right[i]) << "frame " << i + 1;
        EXPECT_EQ(obj("Pieza").position().y, 0);
    }
    // The scene wrote 0 here, so the 1 comes from the mover, which sets x to match the leg it is
    // on; the last frame is on the way right.
    EXPECT_EQ(obj("Pieza").get<MoverX>()->direction.x, 1);
}

// direction (±1, 1) has length √2: x goes at speed / √2 and y drifts up on both legs.
TEST_F(MoverTest, ASlantedDirectionDriftsTheSameWayOnBothLegs) {
    load("Mover", moverScene(1));
    // About 0.1768 on each axis. Six steps bring x to 0.1 + 6 * 0.1768 = 1.1607, the first value
    // past 1, while five reach only 0.9839.
    const float step = 15.0f / 60 / std::sqrt(2.0f);
    frames(1);
    EXPECT_NEAR(obj("Pieza").position().x, 0.1f + step, 1e-5);
    EXPECT_NEAR(obj("Pieza").position().y, step, 1e-5);
    frames(6);  // past the right marker at x = 1 by the sixth step, turning on the seventh frame
    ASSERT_FALSE(obj("Pieza").get<MoverX>()->moPositivo);
    const Vec2 turned = obj("Pieza").position();
    frames(1);
    // Only x changes sign at the turn. From about (1.1607, 1.0607) the next frame gives (0.9839,
    // 1.2374), because y keeps its direction.
    EXPECT_NEAR(obj("Pieza").position().x, turned.x - step, 1e-5);
    EXPECT_NEAR(obj("Pieza").position().y, turned.y + step, 1e-5);
    EXPECT_EQ(obj("Pieza").get<MoverX>()->direction.y, 1);
}

// One run toward the fixed target: speed is in units a second, frames are sixtieths of a second,
// and expected is where the piece, starting at the origin, must be afterwards.
struct TowardCase {
    const char* name;
    float speed;
    int frames;
    Vec2 expected;
};

class MoveTowardTest : public LevelSceneTest, public ::testing::WithParamInterface<TowardCase> {};

// Target 3 units to the right, 4 up and 1 deeper: sqrt(26) away, the depth counting too.
TEST_P(MoveTowardTest, StraightTowardTheTargetLandingExactlyOnIt) {
    const TowardCase& c = GetParam();
    load("Toward", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Meta", "position": [3, 4], "z": 1},
      {"name": "Pieza", "behaviours": [{"type": "MovelOb", "target": "Meta", "speed": )" +
                       std::to_string(c.speed) + "}]}]}");
    frames(c.frames);
    // Depth shows in the x and y reached: 3 units of travel along sqrt(26) = 5.099 give x = 3 * 3
    // / 5.099 = 1.765, where a flat distance of 5 would give 1.8.
    EXPECT_NEAR(obj("Pieza").position().x, c.expected.x, 1e-4);
    EXPECT_NEAR(obj("Pieza").position().y, c.expected.y, 1e-4);
}

// The last two rows overrun on purpose. Speed 6 for two seconds could cover 12 units of the 5.099,
// and speed 240 steps 4 units a frame, so its second step has only about 1.1 left to go; both must
// end on the target, not beyond it.
INSTANTIATE_TEST_SUITE_P(
    Target, MoveTowardTest,
    ::testing::Values(TowardCase{"SpeedZeroNeverMoves", 0, 120, {0, 0}},
                      TowardCase{"OneSecondAtSpeedThree", 3, 60, {1.76505f, 2.35339f}},
                      TowardCase{"StopsOnTheTarget", 6, 120, {3, 4}},
                      TowardCase{"ALastStepLongerThanTheGapLandsOnIt", 240, 2, {3, 4}}),
    [](const ::testing::TestParamInfo<TowardCase>& info) { return std::string(info.param.name); });

TEST_F(LevelSceneTest, MoveTowardFollowsAMovingTargetInDepthToo) {
    // Speed 600 allows 10 units a frame, more than either gap (about 1.12, then 3.16), so a single
    // frame must arrive and the positions can be compared exactly.
    load("Toward", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Meta", "position": [1, 0], "z": 0.5},
      {"name": "Pieza", "behaviours": [{"type": "MovelOb", "target": "Meta", "speed": 600}]}]})");
    frames(1);
    EXPECT_EQ(obj("Pieza").position(), (Vec2{1, 0}));
    EXPECT_EQ(obj("Pieza").worldZ(), 0.5f);
    // The target moves after the piece has already arrived, so the next frame passes only if the
    // target's position is read anew and arrival does not end the chase.
    obj("Meta").setPosition({-2, 1});
    frames(1);
    EXPECT_EQ(obj("Pieza").position(), (Vec2{-2, 1}));
}

TEST_F(LevelSceneTest, PausedMovingAndSpinningPiecesStandStill) {
    load("Paused", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Min", "position": [-5, 0]}, {"name": "Max", "position": [5, 0]}, {"name": "Meta", "position": [4, 4]},
      {"name": "Ida", "behaviours": [{"type": "MoverX", "speed": 2, "puntoMinimo": "Min", "PuntoMaximo": "Max"}]},
      {"name": "Hacia", "behaviours": [{"type": "MovelOb", "target": "Meta", "speed": 2}]},
      {"name": "Aspa", "behaviours": [{"type": "GirarContinua"}]}]})");
    // The pieces run for five frames first, so the pause is checked on pieces already in motion
    // and not on ones that never started.
    frames(5);
    engine().time().setTimeScale(0);
    const Vec2 ida = obj("Ida").position(), hacia = obj("Hacia").position();
    const float aspa = obj("Aspa").rotation();
    frames(30);
    EXPECT_EQ(obj("Ida").position(), ida);
    EXPECT_EQ(obj("Hacia").position(), hacia);
    EXPECT_EQ(obj("Aspa").rotation(), aspa);
    engine().time().setTimeScale(1);
    frames(1);
    EXPECT_GT(obj("Ida").position().x, ida.x);
}

TEST_F(LevelSceneTest, PiecesWithoutTheirMarkersOrTargetStayPut) {
    // Each piece lacks something different: the mover has only its left marker, the chaser has no
    // target, and the dragged piece has only its lower end.
    load("Missing", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Min", "position": [-5, 0]},
      {"name": "Ida", "position": [1, 1], "behaviours": [{"type": "MoverX", "speed": 2, "puntoMinimo": "Min"}]},
      {"name": "Hacia", "position": [1, 1], "behaviours": [{"type": "MovelOb", "speed": 2}]},
      {"name": "Carril", "children": [{"name": "Pieza", "position": [1, 1],
        "components": [{"type": "BoxCollider", "size": [1, 1]}],
        "behaviours": [{"type": "DragAndDrop", "minimo": "Min"}]}]}]})");
    // The press lands on the centre of the dragged piece, pixel (712, 288), and the move asks for
    // x = -3, so the piece stays put for want of its marker and not because the pointer missed it.
    play(R"({"frame": 2, "type": "pointer_down", )" + at({1, 1}) + R"(},
            {"frame": 3, "type": "pointer_move", )" + at({-3, 1}) + "}");
    frames(10);
    EXPECT_EQ(obj("Ida").position(), (Vec2{1, 1}));
    EXPECT_EQ(obj("Hacia").position(), (Vec2{1, 1}));
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{1, 1}));
}

}  // namespace
}  // namespace qf::test
