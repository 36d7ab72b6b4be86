// Pointer and touch input reaching the hooks: press and release on colliders, taps on UI controls,
// the first finger driving the pointer, the back key.
#include "EngineFixture.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

namespace qf::test {
namespace {

using ::testing::ElementsAre;

// Camera of half-height 5 on a 1280x720 screen: 72 pixels a unit, world origin at (640, 360).
constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Piece", "position": [2, 0], "components": [{"type": "CircleCollider", "radius": 0.5}],
   "behaviours": [{"type": "Recorder"}]},
  {"name": "Canvas", "children": [
    {"name": "Pause", "position": [0, 300], "components": [{"type": "UiButton", "size": [200, 80]}],
     "behaviours": [{"type": "Recorder"}]}]}]})";

class InputTest : public EngineTest {
protected:
    // Loads the scene and then feeds it a script; `events` is the inside of the events array,
    // without its brackets. Frames count from 1, so after frames(2) the events of frame 2 have
    // just been handled. Positions are screen pixels with y pointing down: Piece at world x 2 is
    // at 640 + 2 * 72 = 784, y 360, with a radius of 36 pixels.
    void play(const std::string& events) {
        load("Input", kScene);
        std::string error;
        auto script = parseInputScript(R"({"events": [)" + events + "]}", &error);
        ASSERT_TRUE(script) << error;
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(*script)));
    }
    // Keeps the input hooks in the order they ran and drops the other entries the recorders log,
    // so tests can compare the whole list.
    std::vector<std::string> inputHooks() {
        std::vector<std::string> out;
        for (auto& l : log())
            if (l.find(".press") != std::string::npos || l.find(".release") != std::string::npos ||
                l.find(".tap") != std::string::npos)
                out.push_back(l);
        return out;
    }
};

TEST_F(InputTest, PressAndReleaseGoToTheColliderPressedOn) {
    // The pointer leaves Piece before it is lifted, yet the release belongs to the object that
    // took the press. The second press hits nothing and so must reach no hook at all.
    play(R"({"frame": 2, "type": "pointer_down", "x": 784, "y": 360},
            {"frame": 3, "type": "pointer_move", "x": 100, "y": 600},
            {"frame": 4, "type": "pointer_up", "x": 100, "y": 600},
            {"frame": 5, "type": "pointer_down", "x": 10, "y": 700},
            {"frame": 6, "type": "pointer_up", "x": 10, "y": 700})");
    frames(2);
    // Holds for the frame of the press only, so it is read right after frame 2.
    EXPECT_TRUE(engine().input().pointerWentDown());
    EXPECT_EQ(engine().input().pointerPosition(), (Vec2{784, 360}));
    frames(4);
    EXPECT_THAT(inputHooks(), ElementsAre("Piece.press", "Piece.release"));
}

TEST_F(InputTest, UiControlTakesTheTapAndHidesWhatIsBehindIt) {
    // Pause lies 300 above the centre, so its middle is at y = 360 - 300 = 60, and its 200 by 80
    // pixels span y 20 to 100. The lift at (650, 70) is still on it, the one at y 500 is not.
    play(R"({"frame": 2, "type": "pointer_down", "x": 640, "y": 60},
            {"frame": 2, "type": "pointer_up", "x": 650, "y": 70},
            {"frame": 4, "type": "pointer_down", "x": 640, "y": 60},
            {"frame": 5, "type": "pointer_up", "x": 640, "y": 500},
            {"frame": 7, "type": "tap", "target": "Canvas/Pause"})");
    // Runs one frame past the last event, the scripted tap of frame 7, which names its control by
    // path and needs no position.
    frames(8);
    // Down and up on the control: a tap. Down on it, up elsewhere: none. A scripted tap by path.
    EXPECT_THAT(inputHooks(), ElementsAre("Pause.tap", "Pause.tap"));
}

TEST_F(InputTest, FirstFingerDrivesThePointerAndTouchesKeepTheirPhases) {
    // The fingers overlap on purpose: finger 1 lands at frame 3 while finger 0 is down, and stays
    // down after finger 0 lifts at frame 5.
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, "x": 784, "y": 360},
            {"frame": 3, "type": "touch_begin", "finger": 1, "x": 10, "y": 10},
            {"frame": 4, "type": "touch_move", "finger": 1, "x": 20, "y": 20},
            {"frame": 5, "type": "touch_end", "finger": 0, "x": 784, "y": 360},
            {"frame": 6, "type": "back"})");
    frames(2);
    Input& in = engine().input();
    EXPECT_TRUE(in.pointerWentDown());
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    frames(1);
    EXPECT_FALSE(in.pointerWentDown());
    ASSERT_EQ(in.touchCount(), 2);
    // Finger 0 had no event this frame, so its phase moves on from Began without any help from the
    // script.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    frames(1);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(in.pointerPosition(), (Vec2{784, 360}));  // the second finger does not move the pointer
    frames(1);
    EXPECT_TRUE(in.pointerWentUp());
    // A lifted finger stays in the list for the frame it ends in, so that readers can see the
    // Ended phase.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    frames(1);
    // Finger 0 is dropped one frame after it ended; the touch that is left is finger 1.
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_TRUE(in.backPressed());
    // Finger 1 touched and moved too, but finger 0 alone drives the pointer, so Piece gets a
    // single pair.
    EXPECT_THAT(inputHooks(), ElementsAre("Piece.press", "Piece.release"));
}

// A click shorter than a frame, by mouse or by the first finger: down on one frame, up on the next,
// so per-frame readers never see a press without its release.
class ShortClickTest : public InputTest, public ::testing::WithParamInterface<const char*> {};

// Both events carry frame 2. The release has to be held back to frame 3, and the pointer must
// count as held in between; otherwise code that polls once per frame could miss the click.
TEST_P(ShortClickTest, ReleaseInThePressFrameComesOnTheNextFrame) {
    play(GetParam());
    Input& in = engine().input();
    frames(2);
    EXPECT_TRUE(in.pointerWentDown());
    EXPECT_TRUE(in.pointerHeld());
    EXPECT_FALSE(in.pointerWentUp());
    frames(1);
    EXPECT_FALSE(in.pointerWentDown());
    EXPECT_TRUE(in.pointerWentUp());
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_THAT(inputHooks(), ElementsAre("Piece.press", "Piece.release"));
}

// The same click as mouse events and as finger 0, both of which must look alike to the game.
INSTANTIATE_TEST_SUITE_P(MouseAndFinger, ShortClickTest,
                         ::testing::Values(R"({"frame": 2, "type": "pointer_down", "x": 784, "y": 360},
                                              {"frame": 2, "type": "pointer_up", "x": 784, "y": 360})",
                                           R"({"frame": 2, "type": "touch_begin", "finger": 0, "x": 784, "y": 360},
                                              {"frame": 2, "type": "touch_end", "finger": 0, "x": 784, "y": 360})"));

TEST(InputScript, RejectsBrokenScriptsWithAReason) {
    // The brackets are balanced, so the text is valid JSON and only the nesting limit can turn it
    // down.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The oversized numbers fail at different stages: 1e400 does not fit a double and is refused
    // while the JSON is read, whereas 1e39 fits a double and is caught by the pixel range. Events
    // are counted from 0 in messages, frames from 1.
    const std::pair<std::string, const char*> cases[] = {
        {R"([])", "not a JSON object"},
        {R"({"events": {}})", "\"events\" must be an array"},
        {R"({"events": [{"frame": 0, "type": "back"}]})", "event 0: \"frame\" must be a frame number from 1"},
        {R"({"events": [{"frame": 1, "type": "jump"}]})", "event 0: unknown \"type\""},
        {R"({"events": [{"frame": 1, "type": "pointer_down"}]})", "event 0: needs numbers \"x\" and \"y\""},
        {R"({"events": [{"frame": 1, "type": "tap"}]})", "event 0: tap needs \"target\""},
        {R"({"screen": [0, 5], "events": []})", "\"screen\" must be [width, height] in pixels"},
        {R"({"screen": [1e18, 5], "events": []})", "\"screen\" must be [width, height] in pixels"},
        {R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1e39, "y": 0}]})",
         "event 0: \"x\" and \"y\" must be pixels within 1e6 of 0"},
        {R"({"events": [{"frame": 1, "type": "touch_begin", "finger": -1, "x": 1, "y": 1}]})",
         "event 0: \"finger\" must be a whole number from 0 to 31"},
        {R"({"events": [{"frame": 1, "type": "pointer_down", "x": 1e400, "y": 0}]})", "number too large: '1e400'"},
        {R"({"events": )" + deep + "}", "nested too deep (more than 64 levels"},
        {R"({"events": [)", "not valid JSON ("},
    };
    for (const auto& [bad, why] : cases) {
        std::string error;
        EXPECT_FALSE(parseInputScript(bad, &error)) << bad;
        // Searching backwards from position 0 can match only there, so the message must begin with
        // the reason; details may follow it.
        EXPECT_EQ(error.rfind(why, 0), 0u) << bad << ": " << error;
    }
}

TEST(InputScript, WrittenScriptReadsBackTheSame) {
    InputScript s;
    s.screenWidth = 800;
    s.screenHeight = 480;
    // The three events use different fields: a touch has a position and a finger, a tap has a
    // target, and a suspend has neither. The key is the frame number.
    s.events.emplace(3, InputEvent{InputEvent::Kind::TouchMove, {1.5f, 2}, 1, {}});
    s.events.emplace(9, InputEvent{InputEvent::Kind::Tap, {}, 0, "Canvas/Pause"});
    s.events.emplace(12, InputEvent{InputEvent::Kind::Suspend, {}, 0, {}});
    std::string error;
    // The writer's output must pass the same checks as a script written by hand, so its values
    // have to stay in the parser's ranges.
    auto back = parseInputScript(writeInputScript(s), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->screenWidth, 800);
    ASSERT_EQ(back->events.size(), 3u);
    // Events are ordered by frame, so the first is the touch of frame 3.
    EXPECT_EQ(back->events.begin()->second.finger, 1);
    EXPECT_EQ(back->events.find(9)->second.target, "Canvas/Pause");
    EXPECT_EQ(back->events.find(12)->second.kind, InputEvent::Kind::Suspend);
}

}  // namespace
}  // namespace qf::test
