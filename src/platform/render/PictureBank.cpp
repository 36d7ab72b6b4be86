#include "platform/render/PictureBank.h"

#include <cctype>
#include <iostream>

#include <SDL_image.h>

#include "platform/render/PictureArt.h"

namespace qf {

namespace {
bool plainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

SDL_Texture* textureFrom(SDL_Renderer* renderer, const PictureImage& img) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                                              img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return t;
}
}  // namespace

PictureBank::PictureBank(SDL_Renderer* renderer, std::string assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)) {}

PictureBank::~PictureBank() {
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* PictureBank::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = load(name);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Smooth shapes; the placeholder's checker stays sharp.
        SDL_SetTextureScaleMode(t, known_[name] ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    textures_[name] = t;
    return t;
}

float PictureBank::slice(const std::string& name) {
    texture(name);
    auto it = slices_.find(name);
    return it == slices_.end() ? 0.0f : it->second;
}

bool PictureBank::known(const std::string& name) {
    texture(name);
    return known_[name];
}

SDL_Texture* PictureBank::load(const std::string& name) {
    if (plainName(name)) {
        const std::string path = assetDir_ + "/pictures/" + name + ".png";
        if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
            // IMG_LoadTexture_RW closes the file.
            if (SDL_Texture* t = IMG_LoadTexture_RW(renderer_, file, 1)) {
                known_[name] = true;
                return t;
            }
            std::cerr << "picture " << path << ": " << IMG_GetError() << "\n";
        }
        if (auto img = drawProceduralPicture(name)) {
            known_[name] = true;
            if (img->slice > 0) slices_[name] = img->slice;
            return textureFrom(renderer_, *img);
        }
    }
    std::cerr << "picture \"" << name << "\": no such picture, showing a placeholder\n";
    known_[name] = false;
    return textureFrom(renderer_, drawPlaceholderPicture());
}

}  // namespace qf
