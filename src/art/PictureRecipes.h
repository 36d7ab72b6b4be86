// The game's own pictures as recipes: white shapes (with some grey detail) that a sprite's or
// image's colour tints. Plain pixels, no SDL; the build bakes them into PNG files (Bake.cpp) that
// the engine's PictureBank loads, so nothing is drawn by code while the game runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf {

struct PictureImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes per pixel (R, G, B, A), rows top to bottom
    // Nine-slice border as a fraction of the shorter side (0: the picture is simply stretched).
    // Drawn into a rect, each corner keeps a square of min(width, height) * slice, so rounded
    // corners stay round on long panels.
    float slice = 0;
    uint8_t alphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// The names drawPicture knows, in a stable order.
const std::vector<std::string>& pictureNames();
// The picture of that name, or nullopt for a name it does not know.
std::optional<PictureImage> drawPicture(const std::string& name);

}  // namespace qf
