/*
 * Makes textures out of texts and keeps them in entries_ until they go unused for long. prepare
 * queues unknown requests on the text thread, collect turns finished surfaces into textures, and
 * get does either job on the spot when a text is needed now. endFrame has to run once a frame, as
 * it advances the counter that lastUse is measured by and renews the rendering budget.
 */
#include "platform/render/TextCache.h"

#include <algorithm>
#include <iostream>

#include "platform/services/Assets.h"

namespace qf {

namespace {
constexpr size_t kKeepWithoutEviction = 128;
constexpr unsigned kUnusedFrames = 180;

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// The font is read in the background, so construction does not wait for the disk; the shared
// future serves both font() and the text thread.
TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer),
      fontFile_(std::move(fontFile)),
      fontBytes_(std::async(std::launch::async, readShippedFile, fontFile_).share()) {
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0)
            initialisedTtf_ = true;
        else
            std::cerr << "SDL_ttf: " << TTF_GetError() << "\n";
    }
    if (TTF_WasInit()) thread_.emplace(fontBytes_);
}

TextCache::~TextCache() {
    // The thread goes first so that the library outlives it. Fonts must be closed before TTF_Quit,
    // which runs only if this object started SDL_ttf.
    thread_.reset();
    for (auto& [request, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [size, f] : fonts_)
        if (f) closeFont(f);
    if (initialisedTtf_) TTF_Quit();
}

bool TextCache::hasFont() { return font(16) != nullptr; }

TTF_Font* TextCache::font(int pixelSize) {
    if (fontMissing_ || !TTF_WasInit()) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    // Blocks until the background read has finished.
    const std::optional<std::string>& bytes = fontBytes_.get();
    if (!bytes || bytes->empty()) {
        fontMissing_ = true;
        std::cerr << "text: cannot read the font " << fontFile_
                  << " (the build copies it from fonts-dejavu-core); texts are not drawn\n";
        return nullptr;
    }
    TTF_Font* f = openFont(*bytes, pixelSize);
    if (!f) std::cerr << "text: " << fontFile_ << ": " << TTF_GetError() << "\n";
    // A null font is stored too, so a size that fails is tried and reported once.
    fonts_[pixelSize] = f;
    return f;
}

std::optional<TextRequest> TextCache::requestFor(const std::string& text, int pixelSize, int wrapWidth,
                                                 TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return std::nullopt;
    // Larger sizes share one entry: 600 and 700 both become 512.
    return TextRequest{text, std::min(pixelSize, 512), wrapWidth, alignment};
}

// The surface stays the caller's. A null one still makes an entry, without a texture, so a failed
// text is not rendered again every frame.
TextCache::Entry& TextCache::add(const TextRequest& request, SDL_Surface* surface) {
    Entry e;
    e.lastUse = frame_;
    if (surface) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        e.width = surface->w;
        e.height = surface->h;
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
    }
    // Callers check that the request is absent: emplace would keep the old entry and leave the new
    // texture without an owner.
    return entries_.emplace(request, e).first->second;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment) {
    const auto request = requestFor(text, pixelSize, wrapWidth, alignment);
    if (!request) return nullptr;
    auto it = entries_.find(*request);
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    Entry* e = nullptr;
    if (auto ready = thread_ ? thread_->take(*request) : std::nullopt) {
        e = &add(*request, *ready);
        if (*ready) thread_->handBack(*ready);
    } else {
        SDL_Surface* s = nullptr;
        if (TTF_Font* f = font(request->pixelSize)) s = renderText(f, *request);
        e = &add(*request, s);
        SDL_FreeSurface(s);
    }
    renderedThisFrame_ += secondsSince(start);
    return e->texture ? e : nullptr;
}

const TextCache::Entry* TextCache::getWithin(double frameBudget, const std::string& text, int pixelSize,
                                             int wrapWidth, TextAlignment alignment) {
    // Checked before rendering, so a single slow text may overrun the budget; further new ones
    // then get null until endFrame, while cached ones are still returned.
    if (renderedThisFrame_ >= frameBudget) {
        const auto request = requestFor(text, pixelSize, wrapWidth, alignment);
        if (!request || !entries_.count(*request)) return nullptr;
    }
    return get(text, pixelSize, wrapWidth, alignment);
}

void TextCache::prepare(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment) {
    const auto request = requestFor(text, pixelSize, wrapWidth, alignment);
    if (!request) return;
    if (auto it = entries_.find(*request); it != entries_.end())
        it->second.lastUse = frame_;
    else if (thread_)
        thread_->ask(*request);
}

bool TextCache::collect(double seconds) {
    if (!thread_) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    while (secondsSince(start) < seconds) {
        auto ready = thread_->takeAny();
        if (!ready) break;
        auto& [request, surface] = *ready;
        // get may have rendered the same text while the thread worked on it; the surface is then
        // only handed back.
        if (!entries_.count(request)) add(request, surface);
        if (surface) thread_->handBack(surface);
    }
    return thread_->busy();
}

void TextCache::endFrame() {
    ++frame_;
    renderedThisFrame_ = 0;
    if (entries_.size() <= kKeepWithoutEviction) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 100 stays through frame 280 and goes at 281.
        if (frame_ - it->second.lastUse > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qf
