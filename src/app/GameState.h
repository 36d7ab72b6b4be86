// The game's process-wide state back at a fresh start: records, level state, ad controllers, boot
// flag, silenced templates, the word table, the save store's folder, file layer and observer. The
// level checker, the benchmarks and the test fixtures start each run with it; a new static of the game is
// cleared here.
#pragma once

namespace qf {

void resetGameState();

// Plays as character `id` (1 to Players::kCharacters) from the next level start on, as if chosen
// in the character menu; a boot that reads the files again brings the saved choice back.
void chooseCharacter(int id);

}  // namespace qf
