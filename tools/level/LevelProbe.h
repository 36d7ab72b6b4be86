// The level probe: random players (see RandomPlayer.h) play a level many times for every
// character, each run to its end, and count how many win. A run ends won (the body entered the
// goal), lost, given up (the random player is done and the body hangs on a rope or rests on a
// piece it could still act on) or at a dead end:
// - the body has rested for kRestSeconds, free of every rope and touching no piece the player can
//   still act on (a slide; before the first cut, a piece turned or removed by a tap) nor a flat
//   item (which soon loses the level), or
// - the body, free of every rope, has kept moving for kLoopSeconds without the level ending.
// The seeds are fixed, so a level's figures change only when the level or the game does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"
#include "platform/scene/Math.h"

namespace qf {

struct ProbeOptions {
    static constexpr int kRunsPerCharacter = 50;
    static constexpr double kRestSeconds = 3, kLoopSeconds = 60;
    int character = 0;  // 1..6: only that character; 0: all six
    int runs = kRunsPerCharacter;
};

struct DeadEnd {
    int character = 0;
    uint32_t seed = 0;
    Vec2 at;          // the body, world units
    bool moving = false;  // kept moving (a loop) rather than at rest
    // "character 3, seed 3007: the body rests at (1.2, -3.4) out of the player's reach"
    std::string text() const;
};

struct ProbeResult {
    int runs = 0, wins = 0, losses = 0, givenUp = 0;
    std::vector<DeadEnd> deadEnds;
    std::string error;  // the scene did not play
    int percent() const { return runs ? (wins * 100 + runs / 2) / runs : 0; }
    // "random=31% deadends=0"
    std::string text() const;
};

// The seed of random player `run` (from 0) for `character`.
uint32_t probeSeed(int character, int run);

ProbeResult probeLevel(const std::string& assetDir, const std::string& scene, const std::string& dataDir,
                       const ProbeOptions& options = {});

// One run again: what the random player of `seed` did, as an input script, and how it ended.
struct ProbeRun {
    InputScript script;
    std::string ending;  // "won at 4.1s", "lost at 3.0s", "given up at 9.2s", "dead end: ..."
};
ProbeRun probeRun(const std::string& assetDir, const std::string& scene, const std::string& dataDir, int character,
                  uint32_t seed);

// Spearman's rank correlation of two series of the same length (ties take their mean rank); 0
// when either does not vary.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace qf
