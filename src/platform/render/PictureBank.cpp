/*
 * Turns picture names into textures, from files read on demand or decoded beforehand by one
 * background thread. The thread makes only surfaces: it puts them in decoded_, and the drawing
 * thread takes them out in texture() or loadAhead(), makes the texture and returns the surface
 * through spent_ for freeing. Those two containers are shared under decodedMutex_; the maps of
 * textures, slices and flags belong to the drawing thread. Because the destructor destroys the
 * textures, the renderer has to outlive the bank.
 */
#include "platform/render/PictureBank.h"

#include <cctype>
#include <iostream>
#include <optional>

#include <SDL_image.h>

#include "platform/render/PictureFiles.h"
#include "platform/services/Assets.h"

namespace qf {

namespace {
// Only letters, digits, underscore and hyphen pass, so a name cannot bring a slash or a dot into
// the file path.
bool plainName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// No pixel of the surface lets what is behind it show.
bool everyPixelOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    // Where transparency is not worked out (a palette, a colour key, alpha in other than four
    // bytes per pixel) the answer is false.
    if (SDL_ISPIXELFORMAT_INDEXED(f->format) || SDL_HasColorKey(s)) return false;
    if (!f->Amask) return true;
    if (f->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] & f->Amask) == f->Amask;
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// Four by four squares, shown sharp.
SDL_Texture* placeholder(SDL_Renderer* renderer) {
    constexpr Uint32 M = 0xFFFF00FF, K = 0xFF000000;
    // The surface borrows this array instead of copying it; the 16 passed below is the row length
    // in bytes, four pixels of four.
    static Uint32 pixels[16] = {M, K, M, K, K, M, K, M, M, K, M, K, K, M, K, M};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, 4, 4, 32, 16, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return t;
}
}  // namespace

PictureBank::PictureBank(SDL_Renderer* renderer, std::vector<std::string> folders)
    : renderer_(renderer), folders_(std::move(folders)) {
    for (const auto& folder : folders_) readSlices(folder);
}

bool PictureBank::loadAhead(double seconds) {
    // The thread stays joinable until the destructor, so later calls skip this and only take in
    // what has been decoded.
    if (!decoder_.joinable()) {
        std::vector<std::string> names;
        for (const auto& [name, slice] : slices_)
            if (!textures_.count(name)) names.push_back(name);
        // The PNG decoder is set up here, once, not by two threads at a time.
        IMG_Init(IMG_INIT_PNG);
        // Set before the thread starts, or the read below could see false and report that nothing
        // is left.
        decoding_ = true;
        decoder_ = std::thread([this, names = std::move(names)]() mutable { decodeAll(std::move(names)); });
    }
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto budget = static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    // Read before the queue: the thread clears the flag after its last picture is in, so a false
    // here and an empty queue together mean the end. Read afterwards, a picture delivered in
    // between could be missed.
    const bool stillDecoding = decoding_;
    std::unique_lock lock(decodedMutex_);
    // A picture is begun only while the budget has room for one of the usual cost.
    while (!decoded_.empty() && SDL_GetPerformanceCounter() - start + usualTicks_ < budget) {
        auto [name, decoded] = *decoded_.begin();
        decoded_.erase(decoded_.begin());
        // handBack() takes this same mutex, so holding it here would deadlock; letting go also
        // lets the thread deliver while a texture is made.
        lock.unlock();
        const Uint64 begun = SDL_GetPerformanceCounter();
        // texture() may have loaded the file itself while the thread was still decoding it.
        if (textures_.count(name)) {
            handBack(decoded.surface);
        } else {
            textures_[name] = fromDecoded(name, decoded);
            // A running average with a quarter's weight for the newest: 400 ticks before and 800
            // now give 500.
            usualTicks_ = (3 * usualTicks_ + (SDL_GetPerformanceCounter() - begun)) / 4;
        }
        lock.lock();
    }
    return stillDecoding || !decoded_.empty();
}

void PictureBank::handBack(SDL_Surface* surface) {
    {
        std::lock_guard lock(decodedMutex_);
        spent_.push_back(surface);
    }
    handedBack_.notify_one();
}

void PictureBank::decodeAll(std::vector<std::string> names) {
    // Called with the lock held and returns with it held; the surfaces are freed in between
    // without it, so the drawing thread is not kept waiting.
    const auto freeSpent = [this](std::unique_lock<std::mutex>& lock) {
        std::vector<SDL_Surface*> spent;
        spent.swap(spent_);
        lock.unlock();
        for (SDL_Surface* s : spent) SDL_FreeSurface(s);
        lock.lock();
    };
    for (const std::string& name : names) {
        if (stopDecoding_) break;
        if (!plainName(name)) continue;
        SDL_Surface* surface = nullptr;
        for (const auto& folder : folders_) {
            const std::string path = folder + "/" + name + ".png";
            if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
                surface = IMG_Load_RW(file, 1);
                break;
            }
        }
        // A file that does not decode is left to the drawing thread, which reports it.
        if (!surface) continue;
        const bool opaque = everyPixelOpaque(surface);
        std::unique_lock lock(decodedMutex_);
        decoded_[name] = {surface, opaque};
        freeSpent(lock);
    }
    decoding_ = false;
    std::unique_lock lock(decodedMutex_);
    while (!stopDecoding_) {
        handedBack_.wait(lock, [this] { return stopDecoding_ || !spent_.empty(); });
        freeSpent(lock);
    }
}

SDL_Texture* PictureBank::fromDecoded(const std::string& name, Decoded decoded) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, decoded.surface);
    handBack(decoded.surface);
    if (!t) return load(name);
    // finish() reads known_ to choose the scaling, so it is set first.
    known_[name] = true;
    opaque_[name] = decoded.opaque;
    return finish(name, t);
}

SDL_Texture* PictureBank::finish(const std::string& name, SDL_Texture* t) {
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Smooth shapes; the placeholder's checker stays sharp.
        SDL_SetTextureScaleMode(t, known_[name] ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return t;
}

PictureBank::~PictureBank() {
    {
        std::lock_guard lock(decodedMutex_);
        // Changed under the mutex so that the thread cannot check its wait condition just before
        // and then sleep through the notification.
        stopDecoding_ = true;
    }
    handedBack_.notify_one();
    if (decoder_.joinable()) decoder_.join();
    for (auto& [name, decoded] : decoded_) SDL_FreeSurface(decoded.surface);
    for (SDL_Surface* s : spent_) SDL_FreeSurface(s);
    for (auto& [name, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

void PictureBank::readSlices(const std::string& folder) {
    const std::string path = folder + "/pictures.json";
    if (auto text = readShippedFile(path)) readPictureList(*text, path, slices_);
}

SDL_Texture* PictureBank::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    std::optional<Decoded> decoded;
    {
        std::lock_guard lock(decodedMutex_);
        if (auto d = decoded_.find(name); d != decoded_.end()) {
            decoded = d->second;
            decoded_.erase(d);
        }
    }
    SDL_Texture* t = decoded ? fromDecoded(name, *decoded) : finish(name, load(name));
    textures_[name] = t;
    return t;
}

float PictureBank::slice(const std::string& name) const {
    auto it = slices_.find(name);
    return it == slices_.end() ? 0.0f : it->second;
}

bool PictureBank::opaque(const std::string& name) const {
    auto it = opaque_.find(name);
    return it != opaque_.end() && it->second;
}

bool PictureBank::known(const std::string& name) {
    // Making the texture is what settles whether a file was found, so this can load a picture from
    // disk.
    texture(name);
    return known_[name];
}

SDL_Texture* PictureBank::load(const std::string& name) {
    if (plainName(name))
        for (const auto& folder : folders_) {
            const std::string path = folder + "/" + name + ".png";
            SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
            if (!file) continue;
            // IMG_Load_RW closes the file.
            if (SDL_Surface* surface = IMG_Load_RW(file, 1)) {
                const bool opaque = everyPixelOpaque(surface);
                SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
                SDL_FreeSurface(surface);
                if (t) {
                    known_[name] = true;
                    opaque_[name] = opaque;
                    return t;
                }
            }
            // A file that fails here does not end the search; the next folder is tried.
            std::cerr << "picture " << path << ": " << IMG_GetError() << "\n";
        }
    std::cerr << "picture \"" << name << "\": no such picture, showing a placeholder\n";
    known_[name] = false;
    return placeholder(renderer_);
}

}  // namespace qf
