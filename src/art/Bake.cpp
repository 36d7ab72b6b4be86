// quillfen-bake-pictures DIR: writes every picture recipe to DIR/NAME.png and lists them in
// DIR/pictures.json with their nine-slice borders ({"rounded": {"slice": 0.25}, "box": {}, ...}).
// The build runs it whenever a recipe changes; the game only loads the files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "art/PictureRecipes.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quillfen-bake-pictures DIR\n";
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    nlohmann::json manifest = nlohmann::json::object();
    std::set<std::string> files;
    for (const std::string& name : qf::pictureNames()) {
        qf::PictureImage img = *qf::drawPicture(name);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                                  img.width * 4, SDL_PIXELFORMAT_RGBA32);
        const fs::path file = dir / (name + ".png");
        if (!surface || IMG_SavePNG(surface, file.c_str()) != 0) {
            std::cerr << "quillfen-bake-pictures: cannot write " << file.string() << ": " << SDL_GetError() << "\n";
            SDL_FreeSurface(surface);
            return 1;
        }
        SDL_FreeSurface(surface);
        files.insert(file.filename().string());
        manifest[name] = nlohmann::json::object();
        if (img.slice > 0) manifest[name]["slice"] = img.slice;
    }
    // A picture whose recipe is gone must not keep showing.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".png" && !files.count(entry.path().filename().string()))
            fs::remove(entry.path(), ec);
    // Written last: the build takes this file as the sign that every picture is baked.
    std::ofstream out(dir / "pictures.json", std::ios::trunc);
    out << manifest.dump(1) << "\n";
    if (!out.flush()) {
        std::cerr << "quillfen-bake-pictures: cannot write " << (dir / "pictures.json").string() << "\n";
        return 1;
    }
    return 0;
}
