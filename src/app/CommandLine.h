// The options of the quillfen program, in the window and headless.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qf {

struct CommandLine {
    bool headless = false;
    std::string scene;        // empty: the first scene
    std::string dataDir;
    std::string assetDir;     // empty: found from where the program is
    std::string inputFile;    // headless: scripted input
    std::string recordFile;   // window: write what the player did as an input script
    long frames = -1;         // how long to run (the window: how many frames to present)
    double seconds = -1;
    bool trace = false;
    bool dumpState = false;
    std::string lang;         // "es" or "en"
    bool touch = false;       // act as a phone (touch path of the pieces)
    int width = 1280, height = 720;
    int character = 0;        // 1..6: play as that character; 0: the saved choice
    bool help = false;
};

// Parses argv; on error returns nothing and sets `error` to one line.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);
const char* usageText();

// A character id, 1 to Players::kCharacters; on error returns false and sets `error` to one line.
bool parseCharacter(std::string_view text, int& character, std::string& error);

}  // namespace qf
