#include "platform/render/TextCache.h"

#include <algorithm>
#include <iostream>

#include "platform/services/Assets.h"

namespace qf {

namespace {
constexpr size_t kKeepWithoutEviction = 128;
constexpr unsigned kUnusedFrames = 180;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0)
            initialisedTtf_ = true;
        else
            std::cerr << "SDL_ttf: " << TTF_GetError() << "\n";
    }
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialisedTtf_) TTF_Quit();
}

bool TextCache::hasFont() { return font(16) != nullptr; }

TTF_Font* TextCache::font(int pixelSize) {
    if (fontMissing_ || !TTF_WasInit()) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    if (fontBytes_.empty()) {
        auto bytes = readShippedFile(fontFile_);
        if (!bytes || bytes->empty()) {
            fontMissing_ = true;
            std::cerr << "text: cannot read the font " << fontFile_
                      << " (the build copies it from fonts-dejavu-core); texts are not drawn\n";
            return nullptr;
        }
        fontBytes_ = std::move(*bytes);
    }
    TTF_Font* f =
        TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, pixelSize);
    if (!f) std::cerr << "text: " << fontFile_ << ": " << TTF_GetError() << "\n";
    fonts_[pixelSize] = f;
    return f;
}

const TextCache::Entry* TextCache::get(const std::string& text, int pixelSize, int wrapWidth, TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    if (pixelSize > 512) pixelSize = 512;
    Key key{text, pixelSize, wrapWidth, static_cast<int>(alignment)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    Entry e;
    e.lastUse = frame_;
    if (TTF_Font* f = font(pixelSize)) {
        TTF_SetFontWrappedAlign(f, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        // The wrapped call also breaks lines at '\n'.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrapWidth > 0 ? wrapWidth : 0);
        if (s) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) {
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            }
        }
    }
    auto [pos, inserted] = entries_.emplace(std::move(key), e);
    renderedThisFrame_ += static_cast<double>(SDL_GetPerformanceCounter() - start) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    return pos->second.texture ? &pos->second : nullptr;
}

const TextCache::Entry* TextCache::getWithin(double frameBudget, const std::string& text, int pixelSize,
                                             int wrapWidth, TextAlignment alignment) {
    if (renderedThisFrame_ >= frameBudget &&
        !entries_.count(Key{text, std::min(pixelSize, 512), wrapWidth, static_cast<int>(alignment)}))
        return nullptr;
    return get(text, pixelSize, wrapWidth, alignment);
}

void TextCache::endFrame() {
    ++frame_;
    renderedThisFrame_ = 0;
    if (entries_.size() <= kKeepWithoutEviction) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUse > kUnusedFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qf
