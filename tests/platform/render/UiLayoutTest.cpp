// UI layout and tap picking: canvas units, parents, anchors, front-most interactable button.
#include "EngineFixture.h"

#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiText.h"

namespace qf::test {
namespace {

// Checks how screen pixels map to canvas units and which UI object answers a tap. Screen points
// start at the top-left corner with y down, canvas points at the centre with y up, so the
// conversion both shifts and flips. The tap tests load a scene from JSON, pass a pixel point to
// uiControlAt and compare the result with the expected object or null. Points written as plain
// pixels assume the 1280 x 720 screen the fixture starts with, where one unit is one pixel;
// setScreenSize changes that for the calls after it.
class RenderUiTest : public EngineTest {};

// Two overlapping buttons at the centre (Back first, Front drawn later), a panel with a child
// button offset from it, and a corner button anchored to the top-right corner.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Back", "components": [{"type": "UiImage", "size": [200, 100]}, {"type": "UiButton"}]},
  {"name": "Front", "position": [50, 0],
   "components": [{"type": "UiImage", "size": [200, 100]}, {"type": "UiButton"}]},
  {"name": "Panel", "position": [-400, 200], "scale": [2, 2],
   "children": [{"name": "Child", "position": [50, 0],
                 "components": [{"type": "UiButton", "size": [40, 40]}]}]},
  {"name": "Corner", "position": [-60, -60],
   "components": [{"type": "UiAnchor", "anchor": [1, 1]}, {"type": "UiImage", "picture": "pause", "size": [80, 80]},
                  {"type": "UiButton"}]}]})";

// In these cases the scale is the shorter screen side divided by 720: 1080 / 720 = 1.5 in
// landscape, 540 / 720 = 0.75 in portrait. The longer side then holds more than 720 units, such as
// 960 / 0.75 = 1280.
TEST_F(RenderUiTest, CanvasIsAtLeast720SquareCentredWithYUp) {
    engine();
    EXPECT_FLOAT_EQ(uiScale(engine()), 1);
    Vec2 c = screenToCanvas(engine(), {0, 0});
    EXPECT_FLOAT_EQ(c.x, -640);
    EXPECT_FLOAT_EQ(c.y, 360);
    engine().setScreenSize(1440, 1080);  // 4:3 at 1.5 px per unit
    EXPECT_FLOAT_EQ(uiScale(engine()), 1.5f);
    EXPECT_FLOAT_EQ(canvasSize(engine()).x, 960);
    c = screenToCanvas(engine(), {1440, 1080});
    EXPECT_FLOAT_EQ(c.x, 480);
    EXPECT_FLOAT_EQ(c.y, -360);
    // The round trip has to return the pixel it started from, so the two conversions must stay
    // exact inverses.
    const Vec2 back = canvasToScreen(engine(), c);
    EXPECT_FLOAT_EQ(back.x, 1440);
    EXPECT_FLOAT_EQ(back.y, 1080);
    engine().setScreenSize(540, 960);  // portrait 9:16: the width holds the 720 units
    EXPECT_FLOAT_EQ(uiScale(engine()), 0.75f);
    EXPECT_FLOAT_EQ(canvasSize(engine()).x, 720);
    EXPECT_FLOAT_EQ(canvasSize(engine()).y, 1280);
    c = screenToCanvas(engine(), {0, 0});
    EXPECT_FLOAT_EQ(c.x, -360);
    EXPECT_FLOAT_EQ(c.y, 640);
}

TEST_F(RenderUiTest, CornerAnchorsFollowTheCanvasOnEveryShape) {
    load("Menu", kMenu);
    SceneObject* corner = engine().find("Corner");
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1560, 720}, {540, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine().setScreenSize(w, h);
        // At 1024 x 768 the scale is 768 / 720, so 60 units become 64 px and the tap lands at
        // (960, 64); at 540 x 960 they become 45 px.
        const float px = 60 * uiScale(engine());  // the button's centre, 60 units in from the corner
        EXPECT_EQ(uiControlAt(engine(), {w - px, px}), corner);
    }
}

// Back and Front give a size only on their UiImage, and the button answers within that 200 x 100.
// Back covers canvas x -100 to 100 and Front -50 to 150, so they share -50 to 100, where the later
// object in the scene wins.
TEST_F(RenderUiTest, TapGoesToTheFrontMostButton) {
    load("Menu", kMenu);
    SceneObject* back = engine().find("Back");
    SceneObject* front = engine().find("Front");
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), front);   // both contain the centre
    EXPECT_EQ(uiControlAt(engine(), {560, 360}), back);    // canvas x -80: only Back
    EXPECT_EQ(uiControlAt(engine(), {780, 360}), front);   // canvas x 140: only Front
    EXPECT_EQ(uiControlAt(engine(), {840, 360}), nullptr); // canvas x 200: neither
    EXPECT_EQ(uiControlAt(engine(), {640, 320}), front);   // canvas y 40: inside (half height 50)
    EXPECT_EQ(uiControlAt(engine(), {640, 300}), nullptr); // canvas y 60: above both
}

// A button that cannot answer does not hide the one behind it: the tap falls through to Back.
TEST_F(RenderUiTest, TapSkipsInactiveDisabledAndNonInteractableButtons) {
    load("Menu", kMenu);
    SceneObject* back = engine().find("Back");
    SceneObject* front = engine().find("Front");
    front->setActive(false);
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), back);
    // Front is restored before the next switch is tried, so each check has a single cause.
    front->setActive(true);
    front->get<UiButton>()->interactable = false;
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), back);
    front->get<UiButton>()->interactable = true;
    front->get<UiButton>()->setEnabled(false);
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), back);
    back->get<UiButton>()->interactable = false;
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), nullptr);
    engine().destroy(*back);
    EXPECT_EQ(uiControlAt(engine(), {560, 360}), nullptr);
}

TEST_F(RenderUiTest, ChildrenArePlacedAndScaledByTheirParent) {
    load("Menu", kMenu);
    SceneObject* child = engine().findByPath("Panel/Child");
    // Panel at (-400, 200) scale 2: the child's centre is at (-300, 200), its rect 80 x 80.
    EXPECT_EQ(uiControlAt(engine(), canvasToScreen(engine(), {-300, 200})), child);
    // The scaled rect reaches 40 units from its centre, to x -260 and y 240, so this point is just
    // inside. With the parent's scale ignored it would reach only 20 and miss.
    EXPECT_EQ(uiControlAt(engine(), canvasToScreen(engine(), {-262, 238})), child);
    EXPECT_EQ(uiControlAt(engine(), canvasToScreen(engine(), {-255, 200})), nullptr);
    // Only the parent is switched off, yet the child stops answering too.
    engine().find("Panel")->setActive(false);
    EXPECT_EQ(uiControlAt(engine(), canvasToScreen(engine(), {-300, 200})), nullptr);
}

TEST_F(RenderUiTest, RotatedButtonsAnswerInTheirOwnRect) {
    load("Menu", R"({"objects": [{"name": "Tilted", "rotation": 90,
                     "components": [{"type": "UiButton", "size": [300, 20]}]}]})");
    SceneObject* tilted = engine().find("Tilted");
    // Turned by 90 degrees, the 300 x 20 rect reaches 150 units up and down but only 10 sideways.
    // A test against the unrotated rect would give the opposite answer for both points.
    EXPECT_EQ(uiControlAt(engine(), canvasToScreen(engine(), {0, 140})), tilted);
    EXPECT_EQ(uiControlAt(engine(), canvasToScreen(engine(), {140, 0})), nullptr);
}

TEST_F(RenderUiTest, AnchoredButtonStaysInItsCornerOnAnyAspect) {
    load("Menu", kMenu);
    SceneObject* corner = engine().find("Corner");
    EXPECT_EQ(uiControlAt(engine(), {1280 - 60, 60}), corner);
    engine().setScreenSize(960, 720);  // 4:3
    EXPECT_EQ(uiControlAt(engine(), {960 - 60, 60}), corner);
    engine().setScreenSize(2160, 1080);  // 2:1 at 1.5 px per unit
    EXPECT_EQ(uiControlAt(engine(), {2160 - 90, 90}), corner);
    // The button is 80 units high, 120 px here, and spans y 30 to 150, so 200 is below it.
    EXPECT_EQ(uiControlAt(engine(), {2160 - 90, 200}), nullptr);
}

TEST_F(RenderUiTest, BlockingImageHidesTheButtonsBehindIt) {
    load("Menu", R"({"objects": [
        {"name": "Game", "components": [{"type": "UiImage", "size": [100, 100]}, {"type": "UiButton"}]},
        {"name": "Modal", "components": [{"type": "UiImage", "size": [600, 400], "blocksTaps": true}],
         "children": [{"name": "Ok", "position": [0, -100],
                       "components": [{"type": "UiImage", "size": [100, 50]}, {"type": "UiButton"}]}]}]})");
    // Modal has no button, so a blocked tap gives null rather than the blocking object.
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), nullptr);
    // Ok lies at canvas y -100, which is pixel 360 + 100. As a child of Modal it is in front of
    // the blocking image and still answers.
    EXPECT_EQ(uiControlAt(engine(), {640, 460}), engine().findByPath("Modal/Ok"));
    engine().find("Modal")->setActive(false);
    EXPECT_EQ(uiControlAt(engine(), {640, 360}), engine().find("Game"));
}

TEST_F(RenderUiTest, TextIsSceneDataAndCanBeSetHeadless) {
    load("Menu", R"({"objects": [{"name": "Label",
        "components": [{"type": "UiText", "text": "Hola", "fontSize": 40, "alignment": "left"}]}]})");
    UiText* text = engine().find("Label")->get<UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Hola");
    EXPECT_FLOAT_EQ(text->fontSize, 40);
    EXPECT_EQ(text->alignment, TextAlignment::Left);
    // The new text is readable at once, with no frame run in between.
    text->setText("3/3");
    EXPECT_EQ(text->text(), "3/3");
}

}  // namespace
}  // namespace qf::test
