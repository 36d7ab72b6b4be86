// Text pictures for UiText: DejaVu Sans (shipped with the baked assets) through SDL2_ttf, rendered white (drawing tints them with
// the text's colour and fade) and cached per (text, pixel size, wrap width, alignment); entries not
// used for a few seconds are dropped once the cache grows. Texts asked ahead (prepare) are rendered
// on a thread of their own (TextThread.h) and made textures a little at a time (collect).
#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/TextThread.h"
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

    // `fontFile` is read on a thread from the start, for the first text (the first frame's are often
    // under a transition's cover); without it texts are not drawn (reported once).
    TextCache(SDL_Renderer* renderer, std::string fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text`, or nullptr (empty text, no font). wrapWidth 0: no wrapping. A text not
    // rendered yet is rendered now, unless the text thread has it ready.
    const Entry* get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
    // As get, but a text not yet rendered is rendered only while this frame's renders have taken
    // less than `frameBudget` seconds, else nullptr: when a new scene shows many labels at once
    // (under the cover of its entry), they come in over a few frames instead of stalling one.
    const Entry* getWithin(double frameBudget, const std::string& text, int pixelSize, int wrapWidth,
                           TextAlignment alignment);
    // Has the text thread render `text` for a later frame, unless it is cached (then it is kept as
    // if it had been drawn).
    void prepare(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment);
    // Makes textures of the texts the thread has rendered, for about `seconds`; false once none is
    // left to come.
    bool collect(double seconds);
    // Ends a frame: drops long-unused entries when there are many.
    void endFrame();
    bool hasFont();
    size_t size() const { return entries_.size(); }

private:
    TTF_Font* font(int pixelSize);
    // The request for `text` as it is cached: nullopt for nothing to draw.
    static std::optional<TextRequest> requestFor(const std::string& text, int pixelSize, int wrapWidth,
                                                 TextAlignment alignment);
    // The entry of a rendered surface (nullptr: an entry with nothing to draw); the surface stays
    // the caller's.
    Entry& add(const TextRequest& request, SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::string fontFile_;
    bool initialisedTtf_ = false;
    bool fontMissing_ = false;
    std::shared_future<std::optional<std::string>> fontBytes_;  // read once; each size opens from memory
    std::map<int, TTF_Font*> fonts_;
    std::map<TextRequest, Entry> entries_;
    unsigned frame_ = 0;
    double renderedThisFrame_ = 0;  // seconds spent rendering texts since the frame began
    std::optional<TextThread> thread_;  // started once SDL_ttf is
};

}  // namespace qf
