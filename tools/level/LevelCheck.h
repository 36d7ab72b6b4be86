// The level checker: validates a level scene and replays its solution headless on an empty data
// folder, as a player's first run of the level would go. Solutions are input scripts in
// assets/solutions/NAME.json (the format the headless runner reads, as --record writes it).
#pragma once

#include <string>
#include <vector>

namespace qf {

struct LevelResult {
    std::string scene;
    bool won = false;
    int stars = 0;       // stored for the level after the win
    double seconds = 0;  // from the level's start to the body entering the goal
    std::string failure; // empty when the level passed
    bool passed() const { return failure.empty(); }
    // "A1 won stars=3 time=6.9s" or "A1 FAILED: <why>".
    std::string line() const;
};

// Level scenes in `assetDir`/scenes: world letter and number, world by world, in level order.
std::vector<std::string> levelScenes(const std::string& assetDir);

// Checks one level. `dataDir` is emptied and used as the data folder.
LevelResult checkLevel(const std::string& assetDir, const std::string& scene, const std::string& dataDir);

}  // namespace qf
