// The snow world's pictures: snowy firs, crystal flakes, ice blocks under snow and
// the drift along the ground's top.
#pragma once

#include "art/PictureShapes.h"

namespace qf::art {

void addSnowPictures(Recipes& m);

}  // namespace qf::art
