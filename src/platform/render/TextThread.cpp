/*
 * Renders texts into SDL surfaces on one worker thread. A request moves from waiting_ to rendered_
 * and leaves through take or takeAny, while asked_ holds it from ask until it is taken or
 * withdrawn. Surfaces passed to handBack sit in spent_ until the worker frees them. One mutex
 * guards these containers and the stop flag; the worker releases it while it renders and frees, so
 * callers do not wait out a slow text.
 */
#include "platform/render/TextThread.h"

#include <algorithm>

namespace qf {

namespace {
std::mutex& faceMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

TTF_Font* openFont(const std::string& bytes, int pixelSize) {
    std::lock_guard lock(faceMutex());
    // The 1 makes SDL_ttf close the SDL_RWops itself, also when the opening fails; the bytes are
    // only pointed at.
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixelSize);
}

void closeFont(TTF_Font* font) {
    std::lock_guard lock(faceMutex());
    TTF_CloseFont(font);
}

SDL_Surface* renderText(TTF_Font* font, const TextRequest& request) {
    // The alignment is a setting of the font, so it is set again for each text: the last one at
    // this size may have differed.
    TTF_SetFontWrappedAlign(font, request.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : request.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    // The wrapped call also breaks lines at '\n'.
    return TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), white, std::max(request.wrapWidth, 0));
}

// thread_ is the last member declared, so the mutex and the containers exist before run starts.
TextThread::TextThread(std::shared_future<std::optional<std::string>> fontBytes)
    : thread_([this, fontBytes = std::move(fontBytes)] { run(fontBytes); }) {}

TextThread::~TextThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // After the join no other thread uses the containers, so no lock is taken. Null pictures are
    // fine for SDL_FreeSurface.
    for (auto& [request, surface] : rendered_) SDL_FreeSurface(surface);
    for (SDL_Surface* s : spent_) SDL_FreeSurface(s);
}

void TextThread::ask(const TextRequest& request) {
    {
        std::lock_guard lock(mutex_);
        if (!asked_.insert(request).second) return;
        waiting_.push_back(request);
    }
    wake_.notify_one();
}

std::optional<SDL_Surface*> TextThread::take(const TextRequest& request) {
    std::lock_guard lock(mutex_);
    if (auto it = rendered_.find(request); it != rendered_.end()) {
        SDL_Surface* surface = it->second;
        rendered_.erase(it);
        asked_.erase(request);
        return surface;
    }
    if (auto it = std::find(waiting_.begin(), waiting_.end(), request); it != waiting_.end()) {
        waiting_.erase(it);
        asked_.erase(request);
    }
    // A text being rendered at this moment also ends here: it stays in asked_, and its picture can
    // still be taken later.
    return std::nullopt;
}

std::optional<std::pair<TextRequest, SDL_Surface*>> TextThread::takeAny() {
    std::lock_guard lock(mutex_);
    if (rendered_.empty()) return std::nullopt;
    auto node = rendered_.extract(rendered_.begin());
    // Erased before the next line moves the key away.
    asked_.erase(node.key());
    return std::pair{std::move(node.key()), node.mapped()};
}

bool TextThread::busy() {
    std::lock_guard lock(mutex_);
    return !asked_.empty();
}

void TextThread::handBack(SDL_Surface* surface) {
    {
        std::lock_guard lock(mutex_);
        spent_.push_back(surface);
    }
    wake_.notify_one();
}

void TextThread::run(std::shared_future<std::optional<std::string>> fontBytes) {
    // Waits for the font file without holding the mutex, so texts can be queued meanwhile.
    const std::optional<std::string>& bytes = fontBytes.get();
    std::map<int, TTF_Font*> fonts;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !waiting_.empty() || !spent_.empty(); });
        if (stop_) break;
        std::vector<SDL_Surface*> spent;
        spent.swap(spent_);
        std::optional<TextRequest> next;
        if (!waiting_.empty()) {
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        lock.unlock();
        for (SDL_Surface* s : spent) SDL_FreeSurface(s);
        SDL_Surface* surface = nullptr;
        if (next && bytes && !bytes->empty()) {
            // A size that fails to open stays in the map as nullptr and is not tried again.
            auto [it, added] = fonts.try_emplace(next->pixelSize, nullptr);
            if (added) it->second = openFont(*bytes, next->pixelSize);
            if (it->second) surface = renderText(it->second, *next);
        }
        lock.lock();
        // Stored even when null, so that the request can be taken and busy() can turn false.
        if (next) rendered_[std::move(*next)] = surface;
    }
    lock.unlock();
    for (auto& [size, font] : fonts)
        if (font) closeFont(font);
}

}  // namespace qf
