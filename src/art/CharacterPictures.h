// The six characters' pictures, each with its own colour, face and feature (a pompom, a visor,
// long ears, a nightcap, a helmet, antennae), the ball in the middle of the picture so that it
// turns about its centre as the body rolls. Their look follows how they move: the heavy ones
// darker and banded, the slippery one glossy, the bouncy one light.
#pragma once

#include "art/PictureShapes.h"

namespace qf::art {

// The ball's radius in the picture (which spans -1..1): a sprite shows the ball at its collider's
// size when it is 1 / kBallRadius times the collider's diameter.
constexpr float kBallRadius = 0.72f;

void addCharacterPictures(Recipes& m);

}  // namespace qf::art
