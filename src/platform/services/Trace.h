// The event trace of the headless runner: one JSON object per line on a stream. Event names are
// stable, since tests and tools rely on them: scene_loaded, file_saved, save_failed, sound_played,
// interstitial_shown, rewarded_shown, reward_earned, url_opened, share_opened, time_scale, quit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qf {

using TraceValue = std::variant<std::string, double, int64_t, bool>;

class Trace {
public:
    using Field = std::pair<std::string_view, TraceValue>;

    // Events go to `out` (nullptr: nowhere). The frame number is added to every event.
    void setOutput(std::ostream* out) { out_ = out; }
    bool enabled() const { return out_ != nullptr; }
    void setFrame(uint64_t frame) { frame_ = frame; }
    void emit(std::string_view event, std::initializer_list<Field> fields = {});

private:
    std::ostream* out_ = nullptr;
    uint64_t frame_ = 0;
};

}  // namespace qf
