// Textures for named pictures, each NAME.png in the first of a list of folders that has it
// (SDL2_image): the assets' pictures/ folder first, so that an artist's file replaces a picture
// without touching code, then the pictures the build baked from the game's recipes. A name no
// folder has shows a magenta and black checker board, so a wrong name shows on screen instead of
// failing. Textures are made on first use and kept until the bank goes.
//
// A folder's pictures.json may give pictures a nine-slice border, {"rounded": {"slice": 0.25}}: a
// fraction of the picture's shorter side. Drawn into a rect, each corner keeps a square of
// min(width, height) * slice, so rounded corners stay round on long panels. The first folder that
// lists a name gives its border, whichever folder its file comes from; a bad pictures.json is
// reported and ignored.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <SDL.h>

namespace qf {

class PictureBank {
public:
    PictureBank(SDL_Renderer* renderer, std::vector<std::string> folders);
    ~PictureBank();
    PictureBank(const PictureBank&) = delete;
    PictureBank& operator=(const PictureBank&) = delete;

    // Never nullptr unless the renderer cannot make textures at all.
    SDL_Texture* texture(const std::string& name);
    // The picture's nine-slice border; 0 when it is simply stretched.
    float slice(const std::string& name) const;
    // Whether `name` has a picture file rather than the placeholder.
    bool known(const std::string& name);

private:
    SDL_Texture* load(const std::string& name);
    void readSlices(const std::string& folder);

    SDL_Renderer* renderer_;
    std::vector<std::string> folders_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, bool> known_;
    std::map<std::string, float> slices_;
};

}  // namespace qf
