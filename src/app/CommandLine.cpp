/*
 * Turns the program's arguments into a CommandLine, or into an error text and no value. Options
 * are read left to right, each taking its value from the next argument, and a repeated option
 * overwrites the earlier one. Checks on a single value are made as it is read; checks between
 * options wait until the loop ends, so the order of the options does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "progress/Players.h"

namespace qf {

namespace {
bool toLong(std::string_view s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The parse must reach the end of the text: "12x" stops at the x and is refused. Empty text
    // and numbers too large for a long fail through ec.
    return ec == std::errc() && p == s.data() + s.size();
}
bool toDouble(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", which could not be turned into a number of frames, hence
    // isfinite.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

bool parseCharacter(std::string_view text, int& character, std::string& error) {
    long id = 0;
    // The range is checked on the long, before the cast to int. Starting at 1 leaves 0 free, which
    // runApp takes as no character given.
    if (!toLong(text, id) || id < 1 || id > Players::kCharacters) {
        error = "--character takes a character from 1 to " + std::to_string(Players::kCharacters);
        return false;
    }
    character = static_cast<int>(id);
    return true;
}

const char* usageText() {
    return "usage: quillfen [--scene NAME] [--data-dir DIR] [--assets DIR] [--lang es|en] [--size WxH] [--touch]\n"
           "                [--record FILE | --input FILE] [--character N] [--frames N]\n"
           "       quillfen --headless [--scene NAME] [--data-dir DIR] [--assets DIR] [--lang es|en] [--size WxH]\n"
           "                [--touch] [--character N] [--input FILE] [--frames N | --seconds S] [--trace]\n"
           "                [--dump-state]\n";
}

std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") cl.headless = true;
        else if (arg == "--trace") cl.trace = true;
        else if (arg == "--dump-state") cl.dumpState = true;
        else if (arg == "--touch") cl.touch = true;
        else if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--scene") { if (!value(cl.scene)) return std::nullopt; }
        else if (arg == "--data-dir") { if (!value(cl.dataDir)) return std::nullopt; }
        else if (arg == "--assets") { if (!value(cl.assetDir)) return std::nullopt; }
        else if (arg == "--input") { if (!value(cl.inputFile)) return std::nullopt; }
        else if (arg == "--record") { if (!value(cl.recordFile)) return std::nullopt; }
        else if (arg == "--character") {
            if (!value(v)) return std::nullopt;
            if (!parseCharacter(v, cl.character, error)) return std::nullopt;
        } else if (arg == "--lang") {
            if (!value(cl.lang)) return std::nullopt;
            if (cl.lang != "es" && cl.lang != "en") { error = "--lang takes es or en"; return std::nullopt; }
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!toLong(v, cl.frames) || cl.frames < 0) { error = "--frames takes a whole number of frames"; return std::nullopt; }
        } else if (arg == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!toDouble(v, cl.seconds) || cl.seconds < 0) { error = "--seconds takes a number of seconds"; return std::nullopt; }
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            long w = 0, h = 0;
            // For "1280x720" the x is at 4, giving w = 1280 and h = 720. "1280x720x2" fails
            // because "720x2" is no whole number. Both limits, 64 and 8192, are themselves
            // allowed.
            if (x == std::string::npos || !toLong(std::string_view(v).substr(0, x), w) ||
                !toLong(std::string_view(v).substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720";
                return std::nullopt;
            }
            cl.width = static_cast<int>(w);
            cl.height = static_cast<int>(h);
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // Zero or more means the option was given, so --frames 0 with --seconds 0 is refused too.
    if (cl.frames >= 0 && cl.seconds >= 0) { error = "give --frames or --seconds, not both"; return std::nullopt; }
    if (!cl.headless) {
        // When several of these are set, the error names the first in this list, not the first
        // typed.
        for (auto [set, name] : {std::pair{cl.seconds >= 0, "--seconds"}, {cl.trace, "--trace"}, {cl.dumpState, "--dump-state"}})
            if (set) { error = std::string(name) + " needs --headless"; return std::nullopt; }
        if (!cl.inputFile.empty() && !cl.recordFile.empty()) {
            error = "give --input or --record, not both";
            return std::nullopt;
        }
    } else if (!cl.recordFile.empty()) {
        error = "--record works in the window only";
        return std::nullopt;
    }
    return cl;
}

}  // namespace qf
