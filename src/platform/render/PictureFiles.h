// The files the game's pictures are baked into: NAME.png (RGBA) and the folder's list of their
// nine-slice borders, pictures.json: {"rounded": {"slice": 0.25}, "box": {}}, a border being a
// fraction of the picture's shorter side from 0 to 0.5. The baker writes them, PictureBank reads them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qf {

// Writes `rgba` (4 bytes a pixel, rows top to bottom) to `path` as a PNG file; false with the
// reason in `error`.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

// The text of a pictures.json listing `slices` (0: the picture is simply stretched).
std::string pictureListText(const std::map<std::string, float>& slices);

// Adds the borders `text` lists to `slices`; a name already there keeps its border. A text that
// is not a JSON object, or a border outside 0 to 0.5, is reported on standard error with `path`
// and ignored.
void readPictureList(const std::string& text, const std::string& path, std::map<std::string, float>& slices);

}  // namespace qf
