// Texts rendered into pictures on a thread of their own, ahead of the frames that show them: SDL_ttf
// takes a few tenths of a millisecond for a line at a big size, most of a frame's time, and a new
// menu has dozens. The thread opens fonts of its own (an SDL_ttf font is used by one thread at a
// time; FreeType wants its faces opened and closed one at a time, which openFont and closeFont
// see to) and frees the surfaces handed back to it, whose memory is its own. TextCache turns the
// surfaces into textures on the drawing thread.
#pragma once

#include <compare>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/UiText.h"

namespace qf {

// One text as it is rendered.
struct TextRequest {
    std::string text;
    int pixelSize = 0;
    int wrapWidth = 0;  // 0: no wrapping
    TextAlignment alignment = TextAlignment::Center;
    auto operator<=>(const TextRequest&) const = default;
};

// The font at a size, from the font file's bytes (which must outlive it), or nullptr.
TTF_Font* openFont(const std::string& bytes, int pixelSize);
void closeFont(TTF_Font* font);
// The text in white on transparent, or nullptr.
SDL_Surface* renderText(TTF_Font* font, const TextRequest& request);

class TextThread {
public:
    // `fontBytes`: the font file, as it is read; without it nothing is rendered.
    explicit TextThread(std::shared_future<std::optional<std::string>> fontBytes);
    // Stops the thread and frees what it rendered and nobody took.
    ~TextThread();
    TextThread(const TextThread&) = delete;
    TextThread& operator=(const TextThread&) = delete;

    // Has the text rendered, unless it is asked already.
    void ask(const TextRequest& request);
    // The picture of `request` if the thread has rendered it (nullptr: it renders to nothing), taken
    // out; a request still waiting is withdrawn, for the caller to render itself.
    std::optional<SDL_Surface*> take(const TextRequest& request);
    // Any one rendered picture, taken out, or nullopt.
    std::optional<std::pair<TextRequest, SDL_Surface*>> takeAny();
    // Whether some asked text has not been taken yet.
    bool busy();
    // A taken picture goes back to the thread to be freed.
    void handBack(SDL_Surface* surface);

private:
    void run(std::shared_future<std::optional<std::string>> fontBytes);

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::deque<TextRequest> waiting_;                   // asked, not begun
    std::set<TextRequest> asked_;                       // asked, not taken
    std::map<TextRequest, SDL_Surface*> rendered_;      // done, not taken
    std::vector<SDL_Surface*> spent_;                   // handed back, to free
    std::thread thread_;
};

}  // namespace qf
