// Where the UI (menus, buttons, the pause button, texts) sits on the screen, and which control a
// tap is on. Pure arithmetic over the scene: works headless, without SDL video.
//
// The layout rule:
//   - The UI lives on a canvas with its origin at the screen centre and y up, at least 720 units
//     high and 720 wide: a canvas unit is min(screenHeight / 720, screenWidth / 720) pixels. On a
//     landscape screen the canvas is 720 high and as wide as the aspect makes it (1280 on 16:9,
//     960 on 4:3); on a portrait one it is 720 wide and taller. So the centre 720 x 720 square is
//     always on screen: a panel that fits in it is never cut, and anchored corner pieces keep to
//     the corners on any shape.
//   - An object carrying a UI component (UiImage, UiText, UiButton) reads its transform in canvas
//     units: position (the centre of its rect), rotation, scale. Children are placed relative to
//     their parent, exactly as world objects are, so a panel's buttons move and scale with it.
//   - Each element has a `size` in canvas units (its rect, before the object's scale); a UiButton
//     with size (0, 0) uses the size of the UiImage on its object, else of the UiText.
//   - An object with a UiAnchor is placed against the screen instead of its parent: its position
//     is an offset from the anchor point, anchor (-1, 1) being the top-left corner, (0, 0) the
//     centre, (1, -1) the bottom-right. That keeps corner buttons in their corners on any aspect.
//   - Drawing order is scene order, depth first (parents before children, siblings in order, the
//     scene's roots before the surviving ones); on one object the image is drawn before the text.
//     Later is in front.
//   - A tap goes to the front-most live, interactable UiButton whose rect (rotation and scale
//     included) contains the point. A live UiImage with `blocksTaps` in front of a button hides
//     the button from taps (a modal panel).
#pragma once

#include <functional>

#include "platform/scene/Math.h"

namespace qf {

class Engine;
class SceneObject;

constexpr float kCanvasHeight = 720;     // the least canvas height
constexpr float kMinCanvasWidth = 720;   // the least canvas width
constexpr float kReferenceCanvasWidth = 1280;

// Screen pixels per canvas unit.
float uiScale(const Engine& engine);
// The canvas size in canvas units (at least 720 x 720).
Vec2 canvasSize(const Engine& engine);
Vec2 screenToCanvas(const Engine& engine, Vec2 screenPx);
Vec2 canvasToScreen(const Engine& engine, Vec2 canvas);

// The object's placement on the canvas (position, rotation, scale), anchors applied.
Transform2D canvasTransform(const SceneObject& object);
// The rect size (canvas units, before scale) that taps test for the object's button.
Vec2 buttonSize(const SceneObject& object);
// Whether `canvasPoint` is inside a rect of `size` centred on the object's canvas placement.
bool uiRectContains(const SceneObject& object, Vec2 size, Vec2 canvasPoint);

// Visits objects active in the hierarchy and not destroyed, in UI drawing order.
void forEachShownObject(const Engine& engine, const std::function<void(SceneObject&)>& visit);

// The front-most live, interactable UiButton's object under the screen point, or nullptr.
SceneObject* uiControlAt(Engine& engine, Vec2 screenPx);

}  // namespace qf
