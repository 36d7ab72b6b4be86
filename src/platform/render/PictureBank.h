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
#include <condition_variable>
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
    // Whether every pixel of the picture is opaque, once its texture is made (false before): drawn
    // over the whole screen at full alpha, it hides everything behind it.
    bool opaque(const std::string& name) const;
    // Makes the textures of the listed pictures (every folder's pictures.json) not yet used, for
    // about `seconds`; false once none is left. The first call starts a thread that decodes their
    // files, the bulk of a picture's cost; the textures are made here, on the drawing thread, as
    // the decoded pictures come in. Run a little after each frame, it has every picture ready
    // before a scene first shows it (all of them are a few MB).
    bool loadAhead(double seconds);

private:
    SDL_Texture* load(const std::string& name);
    // A picture the thread decoded.
    struct Decoded {
        SDL_Surface* surface;
        bool opaque;
    };
    // The texture of a decoded picture (the surface handed back), or nullptr.
    SDL_Texture* fromDecoded(const std::string& name, Decoded decoded);
    // Gives a decoded surface back to the thread to free: the memory is the thread's, and the
    // last of it freed here would have the allocator hand the thread's heap back to the system,
    // a millisecond of page-table work in the middle of a frame.
    void handBack(SDL_Surface* surface);
    SDL_Texture* finish(const std::string& name, SDL_Texture* t);
    // The thread: decodes the pictures, then frees the surfaces handed back until the bank goes.
    void decodeAll(std::vector<std::string> names);
    void readSlices(const std::string& folder);

    SDL_Renderer* renderer_;
    std::vector<std::string> folders_;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::string, bool> known_;
    std::map<std::string, bool> opaque_;
    std::map<std::string, float> slices_;
    Uint64 usualTicks_ = 0;  // what making a texture has taken of late (performance counter ticks)
    // The decoding thread, what it hands over and what it gets back.
    std::thread decoder_;
    std::atomic<bool> stopDecoding_{false};
    std::atomic<bool> decoding_{false};
    std::mutex decodedMutex_;
    std::condition_variable handedBack_;
    std::map<std::string, Decoded> decoded_;  // guarded by decodedMutex_
    std::vector<SDL_Surface*> spent_;         // guarded by decodedMutex_
};

}  // namespace qf
