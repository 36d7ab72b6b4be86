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

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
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
    // Makes the textures of the listed pictures (every folder's pictures.json) not yet used, for
    // about `seconds`; false once none is left. The first call starts a thread that decodes their
    // files, the bulk of a picture's cost; the textures are made here, on the drawing thread, as
    // the decoded pictures come in. Run a little after each frame, it has every picture ready
    // before a scene first shows it (all of them are a few MB).
    bool loadAhead(double seconds);

private:
    SDL_Texture* load(const std::string& name);
    // The texture of a picture the thread decoded (the surface is freed), or nullptr.
    SDL_Texture* fromDecoded(const std::string& name, SDL_Surface* surface);
    SDL_Texture* finish(const std::string& name, SDL_Texture* t);
    void decodeAll(std::vector<std::string> names);
    void readSlices(const std::string& folder);

    SDL_Renderer* renderer_;
    std::vector<std::string> folders_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, bool> known_;
    std::map<std::string, float> slices_;
    // The decoding thread and what it hands over (nullptr: it could not decode that file).
    std::thread decoder_;
    std::atomic<bool> stopDecoding_{false};
    std::atomic<bool> decoding_{false};
    std::mutex decodedMutex_;
    std::map<std::string, SDL_Surface*> decoded_;  // guarded by decodedMutex_
};

}  // namespace qf
