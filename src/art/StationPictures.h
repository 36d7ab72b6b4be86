// The third world's pictures: the metal of a deep-space station (panels, girders, hazard
// stripes) and the planet in its sky.
#pragma once

#include "art/PictureShapes.h"

namespace qf::art {

void addStationPictures(Recipes& m);

}  // namespace qf::art
