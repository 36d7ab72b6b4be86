// Textures for named pictures: assets/pictures/NAME.png when that file exists (SDL2_image), else
// the picture drawn by code (PictureArt), else a magenta checker board so a wrong name shows on
// screen instead of failing. Textures are made on first use and kept until the bank goes.
#pragma once

#include <map>
#include <string>

#include <SDL.h>

namespace qf {

class PictureBank {
public:
    PictureBank(SDL_Renderer* renderer, std::string assetDir);
    ~PictureBank();
    PictureBank(const PictureBank&) = delete;
    PictureBank& operator=(const PictureBank&) = delete;

    // Never nullptr unless the renderer cannot make textures at all.
    SDL_Texture* texture(const std::string& name);
    // The picture's nine-slice border (PictureImage::slice); 0 for files and stretched pictures.
    float slice(const std::string& name);
    // Whether `name` has a picture of its own (a file or a drawn one) rather than the placeholder.
    bool known(const std::string& name);

private:
    SDL_Texture* load(const std::string& name);

    SDL_Renderer* renderer_;
    std::string assetDir_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, bool> known_;
    std::map<std::string, float> slices_;
};

}  // namespace qf
