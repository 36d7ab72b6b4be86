/*
 * Saves RGBA pixels as PNG and turns a map of nine-slice borders into JSON text and back. The
 * writer leaves out zero borders and the reader takes a missing one as zero, so both agree on what
 * an empty entry means.
 */
#include "platform/render/PictureFiles.h"

#include <iostream>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"

namespace qf {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // SDL only reads the pixels here, though its signature takes them writable.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    // A failed surface skips the save, and both failures leave their reason in SDL_GetError.
    // SDL_FreeSurface accepts null.
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

std::string pictureListText(const std::map<std::string, float>& slices) {
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [name, slice] : slices) {
        list[name] = nlohmann::json::object();
        if (slice > 0) list[name]["slice"] = slice;
    }
    return list.dump(1) + "\n";
}

void readPictureList(const std::string& text, const std::string& path, std::map<std::string, float>& slices) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object and
    // so takes the same early return.
    const nlohmann::json doc = nlohmann::json::parse(jsonText(text), nullptr, false);
    if (!doc.is_object()) {
        std::cerr << "pictures " << path << ": not a JSON object, ignored\n";
        return;
    }
    for (const auto& [name, entry] : doc.items()) {
        if (slices.count(name)) continue;  // an earlier folder's word stands
        // A missing or non-numeric slice is stored as 0 and blocks later folders; an out-of-range
        // one is not stored, leaving the name open.
        const float slice = entry.is_object() && entry.contains("slice") && entry["slice"].is_number()
                                ? entry["slice"].get<float>()
                                : 0.0f;
        if (slice < 0 || slice > 0.5f) {
            std::cerr << "pictures " << path << ": \"" << name << "\" has a slice outside 0 to 0.5, ignored\n";
            continue;
        }
        slices[name] = slice;
    }
}

}  // namespace qf
