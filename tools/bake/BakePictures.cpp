// quillfen-bake-pictures DIR: writes every picture recipe to DIR/NAME.png and lists them in
// DIR/pictures.json with their nine-slice borders (format in platform/render/PictureFiles.h).
// The build runs it whenever a recipe changes; the game only loads the files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "art/PictureRecipes.h"
#include "platform/render/PictureFiles.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quillfen-bake-pictures DIR\n";
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::map<std::string, float> slices;
    for (const std::string& name : qf::pictureNames()) {
        const qf::PictureImage img = *qf::drawPicture(name);
        std::string error;
        if (!qf::writePng((dir / (name + ".png")).string(), img.width, img.height, img.rgba, error)) {
            std::cerr << "quillfen-bake-pictures: " << error << "\n";
            return 1;
        }
        slices[name] = img.slice;
    }
    // A picture whose recipe is gone must not keep showing.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".png" && !slices.count(entry.path().stem().string()))
            fs::remove(entry.path(), ec);
    // Written last: the build takes this file as the sign that every picture is baked.
    std::ofstream out(dir / "pictures.json", std::ios::trunc);
    out << qf::pictureListText(slices);
    if (!out.flush()) {
        std::cerr << "quillfen-bake-pictures: cannot write " << (dir / "pictures.json").string() << "\n";
        return 1;
    }
    return 0;
}
