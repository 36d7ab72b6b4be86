// Text pictures for UiText: DejaVu Sans (shipped with the baked assets) through SDL2_ttf, rendered white (drawing tints them with
// the text's colour and fade) and cached per (text, pixel size, wrap width, alignment); entries not
// used for a few seconds are dropped once the cache grows.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/UiText.h"

namespace qf {

// The texts' font, under the baked folder.
inline constexpr const char* kFontFile = "fonts/DejaVuSans.ttf";

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        unsigned lastUse = 0;
    };

    // `fontFile` is read on the first text; without it texts are not drawn (reported once).
    TextCache(SDL_Renderer* renderer, std::string fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text`, or nullptr (empty text, no font). wrapWidth 0: no wrapping.
    const Entry* get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
    // As get, but a text not yet rendered is rendered only while this frame's renders have taken
    // less than `frameBudget` seconds, else nullptr: when a new scene shows many labels at once
    // (under the cover of its entry), they come in over a few frames instead of stalling one.
    const Entry* getWithin(double frameBudget, const std::string& text, int pixelSize, int wrapWidth,
                           TextAlignment alignment);
    // Opens the font at that size now, so that a text's first frame does not.
    void openFont(int pixelSize) { font(pixelSize); }
    // Ends a frame: drops long-unused entries when there are many.
    void endFrame();
    bool hasFont();
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool initialisedTtf_ = false;
    bool fontMissing_ = false;
    std::string fontBytes_;  // read once; each size opens from memory
    std::map<int, TTF_Font*> fonts_;
    using Key = std::tuple<std::string, int, int, int>;
    std::map<Key, Entry> entries_;
    unsigned frame_ = 0;
    double renderedThisFrame_ = 0;  // seconds spent rendering texts since the frame began
};

}  // namespace qf
