// The level checker: validates a level scene and replays its solution headless on an empty data
// folder, as a player's first run of the level would go. Solutions are input scripts in
// assets/solutions/NAME.json (the format the headless runner reads, as --record writes it).
//
// Every character: the level is replayed with each of the six characters, and each must win it
// with all its stars, with the level's solution or with one of its own, NAME.cN.json (N the
// character), used when present. A character's win counts only once it is saved: its play goes on
// past the body entering the goal to the win's save, and a loss on the way (the lose backdrop, the
// level restarting) or a save missing fails it; its stars are those saved. The moved replays
// below are held to the same rule.
//
// Playable by a person: the script's events are grouped into actions (a pointer press from down
// to up, a finger from begin to end or cancel, a back key, a UI tap). For each action on its own,
// the checker searches outward from no shift for the largest k such that the solution still wins
// with all its stars with that action moved by every shift in -k..+k frames (a move before the
// first frame counts as a miss); likewise for d pixels, moving the action's positions d to the
// left, right, up and down (in steps of kPixelStep, counted at 1280x720). A solution's window is
// the smallest k and the smallest d over its actions (positionless actions have no pixel
// window); the level's window is the smallest over its characters, each playing its own solution
// or the level's. Searches stop at the caps, and at the smallest window found so far, so a figure
// at a cap reads "at least". A window under kMinFrames or kMinPixels fails the level: a person
// cannot play it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LevelProbe.h"
#include "platform/input/ScriptedInput.h"

namespace qf {

// The rules every level is held to (dead ends, the ramp and the rules printed as notes) fail a
// level when enforced. Off, they are only reported: a way to look at a level being reworked.
inline constexpr bool kEnforceLevelRules = true;

struct CheckOptions {
    int character = 0;     // 1..6: only that character; 0: all six
    bool window = true;    // measure the solutions' windows
    bool probe = true;     // play the level with random players (LevelProbe.h)
    bool enforce = kEnforceLevelRules;
};

struct LevelResult {
    static constexpr int kFrameCap = 30, kPixelCap = 60, kPixelStep = 2;
    static constexpr int kMinFrames = 4, kMinPixels = 12;

    std::string scene;
    bool won = false;
    int stars = 0;       // stored for the level after the win
    double seconds = 0;  // from the level's start to the body entering the goal
    int windowFrames = -1, windowPixels = -1;  // -1: not measured
    int characters = 0, charactersTried = 0;   // characters that won, of those replayed
    std::optional<ProbeResult> probe;
    std::vector<std::string> notes;  // rules broken, reported but not enforced
    std::string failure; // empty when the level passed
    bool passed() const { return failure.empty(); }
    // "A1 won stars=3 time=6.9s window=9f/30px characters=6/6 random=31% deadends=0" or
    // "A1 FAILED: <why>".
    std::string line() const;
    // The line, then one "A1 dead end: ..." line per dead end and one "A1 note: ..." per note.
    std::string report() const;
};

// A world's ramp from its levels' random rates (level number to percent): the rank correlation of
// rate with level number, and what breaks the ramp's rules (at most -0.5; levels 1 to 3 of the
// first world won by at least half the random players; no level 21 to 25 easier than the median
// of 1 to 10). Rules that need levels missing from `rates` are not judged.
struct WorldRamp {
    double correlation = 0;
    std::vector<std::string> problems;
    // "world A: rank correlation of random rate with level -0.62" and its problems, if any.
    std::string line(char world) const;
};
WorldRamp worldRamp(char world, const std::map<int, int>& rates);

// Level scenes in `assetDir`/scenes: world letter and number, world by world, in level order.
std::vector<std::string> levelScenes(const std::string& assetDir);

// Checks one level. `dataDir` is emptied and used as the data folder.
LevelResult checkLevel(const std::string& assetDir, const std::string& scene, const std::string& dataDir,
                       const CheckOptions& options = {});

// The action each of the script's events belongs to (see above), in the script's order; -1 for an
// event of no action (a pointer moving with no button down, a suspend).
std::vector<int> scriptActions(const InputScript& script);

}  // namespace qf
