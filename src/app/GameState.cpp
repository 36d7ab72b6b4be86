/*
 * Hands the game's reset and character choice on to SaveLoad's statics.
 */
#include "app/GameState.h"

#include "progress/SaveLoad.h"

namespace qf {

void resetGameState() { SaveLoad::resetStore(); }

void chooseCharacter(int id) { SaveLoad::partida.player = id; }

}  // namespace qf
