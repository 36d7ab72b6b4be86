// The colour code of the levels: each kind of piece the player acts on is drawn in one colour
// family, the same in every world, and nothing the player cannot act on is drawn in any of them.
// A sprite's tint belongs to a family when it is vivid (saturation and value at least kLeast*)
// and its hue lies within kHueSpread degrees of the family's.
//
//   slides (DragAndDrop)                  blue    (0.35, 0.70, 0.95)  hue 205
//   pieces turned by a tap (GirararTocar) orange  (0.95, 0.65, 0.30)  hue  32
//   pieces removed by a tap (DesativarAlTocar)  red-pink (0.95, 0.40, 0.45)  hue 355
//
// What the checker holds to it: the tapped or dragged piece's own sprite is in its kind's family;
// every other sprite of the level at its start is in none, save the world's background, the lose
// zones (out of view), ropes (cut with a swipe), and what belongs to a piece (its children, the
// object a tap turns or removes).
#pragma once

#include <optional>

#include "platform/scene/Math.h"

namespace qf {

enum class TouchKind { Slide, Turn, Remove };

struct ColourFamily {
    TouchKind kind;
    const char* name;
    Color reference;
};

inline constexpr ColourFamily kColourFamilies[] = {
    {TouchKind::Slide, "the slides' blue", {0.35f, 0.7f, 0.95f, 1}},
    {TouchKind::Turn, "the turning pieces' orange", {0.95f, 0.65f, 0.3f, 1}},
    {TouchKind::Remove, "the removable pieces' red", {0.95f, 0.4f, 0.45f, 1}},
};
inline constexpr float kHueSpread = 6, kLeastSaturation = 0.5f, kLeastValue = 0.7f;

// The family `c` is drawn in, if any.
const ColourFamily* colourFamily(Color c);
const ColourFamily& familyOf(TouchKind kind);

}  // namespace qf
