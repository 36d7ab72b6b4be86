// The game's process-wide state back at a fresh start, once the saves given so far are written:
// every static of the game at the starting value its declaration gives (progress/StartingValues.h).
// The level checker, the benchmarks and the test fixtures start each run with it.
#pragma once

namespace qf {

void resetGameState();

// Plays as character `id` (1 to Players::kCharacters) from the next level start on, as if chosen
// in the character menu; a boot that reads the files again brings the saved choice back.
void chooseCharacter(int id);

}  // namespace qf
