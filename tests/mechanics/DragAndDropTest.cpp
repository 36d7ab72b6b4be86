// Drag pieces: the rail's limits, the rail lines, and both input paths (pointer presses on the
// desktop, the first touch on a phone).
#include "LevelSceneTest.h"

#include "mechanics/DragAndDrop.h"

namespace qf::test {
namespace {

// A container "Carril" with its piece, the two end markers and the two rail lines.
std::string railScene(bool horizontal, float low, float high, Vec2 start, bool bothRails = true) {
    auto pos = [](Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; };
    const Vec2 lowAt = horizontal ? Vec2{low, 0} : Vec2{0, low};
    const Vec2 highAt = horizontal ? Vec2{high, 0} : Vec2{0, high};
    return std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "Carril", "children": [
        {"name": "Pieza", "position": )" + pos(start) + R"(,
         "components": [{"type": "BoxCollider", "size": [0.5, 0.5]}],
         "behaviours": [{"type": "DragAndDrop", "horizontal": )" + (horizontal ? "true" : "false") + R"(,
                         "minimo": "Carril/Min", "maximo": "Carril/Max",
                         "RayaIzquierda": "Carril/RayaI")" + (bothRails ? R"(, "RayaDerecha": "Carril/RayaD")" : "") + R"(}]},
        {"name": "Min", "position": )" + pos(lowAt) + R"(},
        {"name": "Max", "position": )" + pos(highAt) + R"(},
        {"name": "RayaI", "active": false},
        {"name": "RayaD", "active": false}]}]})";
}

struct LimitCase {
    const char* name;
    bool horizontal;
    float low, high;  // marker positions on the piece's axis
    Vec2 start, finger, expected;
};

class DragLimitsTest : public LevelSceneTest, public ::testing::WithParamInterface<LimitCase> {};

// Pressed where it stands (no offset, so no move), then the finger jumps: one frame decides.
TEST_P(DragLimitsTest, OneFrameOfFingerMovement) {
    const LimitCase& c = GetParam();
    load("Rail", railScene(c.horizontal, c.low, c.high, c.start));
    play(R"({"frame": 2, "type": "pointer_down", )" + at(c.start) + R"(},
            {"frame": 3, "type": "pointer_move", )" + at(c.finger) + "}");
    frames(2);
    ASSERT_EQ(obj("Carril/Pieza").position(), c.start);
    frames(1);
    EXPECT_FLOAT_EQ(obj("Carril/Pieza").position().x, c.expected.x);
    EXPECT_FLOAT_EQ(obj("Carril/Pieza").position().y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Rail, DragLimitsTest,
    ::testing::Values(
        // The other coordinate never follows the finger.
        LimitCase{"InsideFollowsTheFingerOnItsAxis", true, 0, 5, {2, 1}, {3, -2}, {3, 1}},
        LimitCase{"PastTheHighEndStopsShortOfIt", true, 0, 5, {2, 1}, {10, 1}, {4.74f, 1}},
        LimitCase{"PastTheLowEndStopsShortOfIt", true, 0, 5, {2, 1}, {-3, 1}, {0.26f, 1}},
        LimitCase{"VerticalUpLandsBelowTheTopMarker", false, -2, 2, {1, 0}, {1, 5}, {1, 1.74f}},
        LimitCase{"VerticalDownLandsAboveTheBottomMarker", false, -2, 2, {1, 0}, {4, -5}, {1, -1.74f}},
        // Placed outside the range: further out is replaced by a jump onto the low end...
        LimitCase{"OutsideMovingOutwardJumpsInward", true, 0, 5, {-1, 1}, {-3, 1}, {0.26f, 1}},
        // ...while a move back toward the range is applied as it is, still outside.
        LimitCase{"OutsideMovingInwardIsUnchanged", true, 0, 5, {-1, 1}, {-0.5f, 1}, {-0.5f, 1}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

class DragTest : public LevelSceneTest {
protected:
    DragAndDrop& drag() { return *obj("Carril/Pieza").get<DragAndDrop>(); }
    bool railsShown() { return obj("Carril/RayaI").activeSelf() && obj("Carril/RayaD").activeSelf(); }
    bool railsHidden() { return !obj("Carril/RayaI").activeSelf() && !obj("Carril/RayaD").activeSelf(); }
    // A touch on the piece at (-2, 2) cancelled at once, then a touch elsewhere that slides and
    // ends, then one more that must not move the dropped piece.
    static std::string cancelledThenNextTouch() {
    return R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({-2, 2}) + R"(},
              {"frame": 3, "type": "touch_cancel", "finger": 0, )" + at({-2, 2}) + R"(},
              {"frame": 5, "type": "touch_begin", "finger": 0, )" + at({4, 4}) + R"(},
              {"frame": 6, "type": "touch_move", "finger": 0, )" + at({5, 4}) + R"(},
              {"frame": 7, "type": "touch_end", "finger": 0, )" + at({5, 4}) + R"(},
              {"frame": 8, "type": "touch_begin", "finger": 0, )" + at({-5, 4}) + "}";
    }
};

TEST_F(DragTest, HeldPieceFollowsAFarFingerWithItsRailLinesShown) {
    load("Rail", railScene(true, -6, 6, {0, 0}));
    play(R"({"frame": 2, "type": "pointer_down", )" + at({0, 0}) + R"(},
            {"frame": 3, "type": "pointer_move", )" + at({-4, 4}) + R"(},
            {"frame": 4, "type": "pointer_up", )" + at({-4, 4}) + R"(},
            {"frame": 5, "type": "pointer_move", )" + at({3, 0}) + "}");
    frames(1);
    EXPECT_TRUE(drag().isPC);
    EXPECT_TRUE(railsHidden());
    frames(1);
    EXPECT_TRUE(drag().isDragging);
    EXPECT_TRUE(railsShown());
    frames(1);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{-4, 0}));
    frames(2);
    EXPECT_FALSE(drag().isDragging);
    EXPECT_TRUE(railsHidden());
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{-4, 0}));
}

TEST_F(DragTest, OneRailLineAloneIsNeverShownOrHidden) {
    load("Rail", railScene(true, -6, 6, {0, 0}, false));
    obj("Carril/RayaI").setActive(true);
    play(R"({"frame": 2, "type": "pointer_down", )" + at({0, 0}) + R"(},
            {"frame": 3, "type": "pointer_up", )" + at({0, 0}) + "}");
    frames(2);
    EXPECT_TRUE(drag().isDragging);
    EXPECT_FALSE(obj("Carril/RayaD").activeSelf());
    frames(1);
    EXPECT_FALSE(drag().isDragging);
    EXPECT_TRUE(obj("Carril/RayaI").activeSelf());
}

TEST_F(DragTest, MarkersAreReadAfreshEveryFrame) {
    load("Rail", railScene(true, 0, 5, {2, 0}));
    play(R"({"frame": 2, "type": "pointer_down", )" + at({2, 0}) + R"(},
            {"frame": 3, "type": "pointer_move", )" + at({8, 0}) + "}");
    frames(2);
    obj("Carril/Max").setPosition({3, 0});
    frames(1);
    EXPECT_FLOAT_EQ(obj("Carril/Pieza").position().x, 2.74f);
}

// On a phone the piece watches the first touch itself, besides the pointer hooks.
class DragTouchTest : public DragTest {
protected:
    bool touchScreen() const override { return true; }
    // Two containers of the same name, each with a piece.
    void loadTwins() {
        auto piece = [](const char* position) {
            return std::string(R"({"name": "Pieza", "position": )") + position + R"(,
              "components": [{"type": "BoxCollider", "size": [1, 1]}],
              "behaviours": [{"type": "DragAndDrop", "minimo": "Min", "maximo": "Max"}]})";
        };
        load("Twins", std::string(R"({"objects": [)") + kCamera + R"(,
          {"name": "Min", "position": [-6, 0]}, {"name": "Max", "position": [6, 0]},
          {"name": "Carril", "children": [)" + piece("[-2, 2]") + R"(]},
          {"name": "Otro", "children": [{"name": "Carril", "children": [)" + piece("[2, -2]") + "]}]}]}");
    }
    DragAndDrop& first() { return *obj("Carril/Pieza").get<DragAndDrop>(); }
    DragAndDrop& twin() { return *obj("Otro/Carril/Pieza").get<DragAndDrop>(); }
};

TEST_F(DragTouchTest, ATouchOnOnePieceGrabsEveryPieceWhoseContainerHasTheSameName) {
    loadTwins();
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({-2, 2}) + R"(},
            {"frame": 3, "type": "touch_move", "finger": 0, )" + at({1, 2}) + R"(},
            {"frame": 4, "type": "touch_end", "finger": 0, )" + at({1, 2}) + "}");
    frames(1);
    EXPECT_FALSE(first().isPC);
    frames(2);
    EXPECT_TRUE(first().isDragging);
    EXPECT_TRUE(twin().isDragging);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{1, 2}));
    EXPECT_EQ(obj("Otro/Carril/Pieza").position(), (Vec2{1, -2}));
    frames(1);
    EXPECT_FALSE(first().isDragging);
    EXPECT_FALSE(twin().isDragging);
}

TEST_F(DragTouchTest, ATouchThatBeginsElsewhereAndSlidesOntoThePieceNeverGrabsIt) {
    loadTwins();
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({-4, 4}) + R"(},
            {"frame": 3, "type": "touch_move", "finger": 0, )" + at({-2, 2}) + R"(},
            {"frame": 4, "type": "touch_move", "finger": 0, )" + at({0, 2}) + "}");
    frames(4);
    EXPECT_FALSE(first().isDragging);
    EXPECT_FALSE(twin().isDragging);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{-2, 2}));
}

// A cancelled touch (a call, a system gesture) drops nothing: the piece stays held, the next touch
// moves it from wherever it begins, and that touch's end drops it. On a phone both the touched
// piece (pointer hooks and touch handling) and its twin (touch handling alone) show it.
TEST_F(DragTouchTest, ACancelledTouchKeepsThePieceHeldUntilTheNextTouchEnds) {
    loadTwins();
    play(cancelledThenNextTouch());
    frames(4);
    EXPECT_TRUE(first().isDragging);
    EXPECT_TRUE(twin().isDragging);
    frames(1);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{4, 2}));
    EXPECT_EQ(obj("Otro/Carril/Pieza").position(), (Vec2{4, -2}));
    frames(1);
    EXPECT_EQ(obj("Otro/Carril/Pieza").position(), (Vec2{5, -2}));
    frames(1);
    EXPECT_FALSE(first().isDragging);
    EXPECT_FALSE(twin().isDragging);
    frames(1);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{5, 2}));
    EXPECT_EQ(obj("Otro/Carril/Pieza").position(), (Vec2{5, -2}));
}

// The desktop's pointer hooks alone, driven by a touch screen.
TEST_F(DragTest, ACancelledTouchKeepsThePieceHeldUntilTheNextTouchEnds) {
    load("Rail", railScene(true, -6, 6, {-2, 2}));
    play(cancelledThenNextTouch());
    frames(4);
    EXPECT_TRUE(drag().isDragging);
    EXPECT_TRUE(railsShown());
    frames(2);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{5, 2}));
    frames(1);
    EXPECT_FALSE(drag().isDragging);
    EXPECT_TRUE(railsHidden());
    frames(1);
    EXPECT_EQ(obj("Carril/Pieza").position(), (Vec2{5, 2}));
}

}  // namespace
}  // namespace qf::test
