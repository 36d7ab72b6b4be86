// Turn-on-tap pieces on both input paths, and the spinner.
#include "LevelSceneTest.h"

#include <cmath>

#include "mechanics/GirararTocar.h"
#include "platform/time/Time.h"

namespace qf::test {
namespace {

// A button in its container turns a wheel elsewhere; the button carries the turning sound.
const std::string kTapScene = std::string(R"({"objects": [)") + kCamera + R"(,
  {"name": "Rueda", "rotation": 0},
  {"name": "Contenedor", "children": [{"name": "Boton", "position": [2, 0],
    "components": [{"type": "CircleCollider", "radius": 0.5}, {"type": "AudioSource", "clip": "click"}],
    "behaviours": [{"type": "GirararTocar", "obMovel": "Rueda"}]}]}]})";

class TurnTest : public LevelSceneTest {
protected:
    static std::string tapAt(int frame, Vec2 p) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": "pointer_down", )" + at(p) +
               R"(}, {"frame": )" + std::to_string(frame + 1) + R"(, "type": "pointer_up", )" + at(p) + "}";
    }
    static std::string touchAt(int frame, Vec2 p) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": "touch_begin", "finger": 0, )" +
               at(p) + R"(}, {"frame": )" + std::to_string(frame + 1) +
               R"(, "type": "touch_end", "finger": 0, )" + at(p) + "}";
    }
    float angle() { return obj("Rueda").rotation(); }
    // Taps the button on this build's own path.
    std::string tap(int frame) { return touchScreen() ? touchAt(frame, {2, 0}) : tapAt(frame, {2, 0}); }
};

class TurnTouchTest : public TurnTest {
protected:
    bool touchScreen() const override { return true; }
};

// The click clip lasts 0.5 s (30 frames): the second and fourth taps come while it still plays.
TEST_F(TurnTest, FourQuarterTurnsComeBackToTheStartAndASoundingClipIsNotRestarted) {
    load("Tap", kTapScene);
    play(tap(2) + "," + tap(6) + "," + tap(50) + "," + tap(54));
    frames(1);
    EXPECT_TRUE(obj("Contenedor/Boton").get<GirararTocar>()->isPC);
    frames(2);
    EXPECT_FLOAT_EQ(angle(), -90);
    frames(4);
    EXPECT_FLOAT_EQ(std::abs(angle()), 180);
    frames(44);
    EXPECT_FLOAT_EQ(angle(), 90);
    frames(4);
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_THAT(played(), ::testing::ElementsAre("click@Contenedor/Boton", "click@Contenedor/Boton"));
}

TEST_F(TurnTest, SoundOffTurnsSilently) {
    SaveLoad::configGeneral.sonido = false;
    load("Tap", kTapScene);
    play(tap(2));
    frames(3);
    EXPECT_FLOAT_EQ(angle(), -90);
    EXPECT_TRUE(played().empty());
}

TEST_F(TurnTest, AfterTheFirstCutTapsNeitherTurnNorSound) {
    load("Tap", kTapScene);
    play(tap(2) + "," + tap(6));
    frames(3);
    PartidaActual::cortoSoga = true;
    frames(5);
    EXPECT_FLOAT_EQ(angle(), -90);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(TurnTouchTest, AfterTheFirstCutTouchesNeitherTurnNorSound) {
    PartidaActual::cortoSoga = true;
    load("Tap", kTapScene);
    play(tap(2));
    frames(3);
    EXPECT_FLOAT_EQ(angle(), 0);
    EXPECT_TRUE(played().empty());
}

// On a phone the pointer hooks also fire for the first finger; only the touch path may turn,
// and holding the finger down does not repeat the turn.
TEST_F(TurnTouchTest, OneTouchIsOneTurnHowLongItIsHeld) {
    load("Tap", kTapScene);
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({2, 0}) + R"(},
            {"frame": 40, "type": "touch_end", "finger": 0, )" + at({2, 0}) + "}");
    frames(1);
    EXPECT_FALSE(obj("Contenedor/Boton").get<GirararTocar>()->isPC);
    frames(45);
    EXPECT_FLOAT_EQ(angle(), -90);
}

TEST_F(TurnTouchTest, ATouchThatSlidesOntoThePieceDoesNotTurnIt) {
    load("Tap", kTapScene);
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({-2, 0}) + R"(},
            {"frame": 3, "type": "touch_move", "finger": 0, )" + at({2, 0}) + R"(},
            {"frame": 5, "type": "touch_end", "finger": 0, )" + at({2, 0}) + "}");
    frames(6);
    EXPECT_FLOAT_EQ(angle(), 0);
}

// A collider in a container of another name, and one at the scene root, are not the piece.
TEST_F(TurnTouchTest, ATouchOnAnotherContainerOrAParentlessColliderTurnsNothing) {
    load("Tap", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Rueda"},
      {"name": "Suelta", "position": [-2, 0], "components": [{"type": "CircleCollider", "radius": 0.5}]},
      {"name": "Otra", "children": [{"name": "Cosa", "position": [0, 2],
        "components": [{"type": "CircleCollider", "radius": 0.5}]}]},
      {"name": "Contenedor", "children": [{"name": "Boton", "position": [2, 0],
        "components": [{"type": "CircleCollider", "radius": 0.5}],
        "behaviours": [{"type": "GirararTocar", "obMovel": "Rueda", "numeroRotar": 45}]}]}]})");
    play(touchAt(2, {-2, 0}) + "," + touchAt(5, {0, 2}) + "," + touchAt(8, {2, 0}));
    frames(7);
    EXPECT_FLOAT_EQ(angle(), 0);
    frames(3);
    EXPECT_FLOAT_EQ(angle(), 45);
}

TEST_F(TurnTest, SpinnerTurnsAtItsSpeedInGameTime) {
    load("Spin", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Aspa", "behaviours": [{"type": "GirarContinua"}]},
      {"name": "Lenta", "behaviours": [{"type": "GirarContinua", "speed": -60}]}]})");
    frames(1);
    const float start = obj("Aspa").rotation();
    frames(9);  // 0.15 s at 400 degrees a second
    EXPECT_NEAR(obj("Aspa").rotation() - start, 60, 1e-3);
    EXPECT_NEAR(obj("Lenta").rotation(), -10, 1e-3);
    engine().time().setTimeScale(0);
    const float paused = obj("Aspa").rotation();
    frames(10);
    EXPECT_FLOAT_EQ(obj("Aspa").rotation(), paused);
}

}  // namespace
}  // namespace qf::test
