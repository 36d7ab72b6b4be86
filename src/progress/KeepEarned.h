#pragma once
// What the player earned is never taken away by a recovery: the stars and unlocks of one copy of a
// record raised to another's, position by position.

#include "progress/ConfigGeneral.h"
#include "progress/Partida.h"
#include "progress/Players.h"

namespace qf {

// Raises each level's stars and the open flags of worlds and levels in `into` to those in `from`;
// true if anything rose.
bool keepEarned(Partida& into, const Partida& from);
// Opens in `into` every character open in `from`.
bool keepEarned(Players& into, const Players& from);
// The settings hold nothing earned.
inline bool keepEarned(ConfigGeneral&, const ConfigGeneral&) { return false; }

}  // namespace qf
