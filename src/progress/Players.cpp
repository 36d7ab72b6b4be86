/*
 * Fills the default roster in id order, because porId finds character n at index n - 1.
 */
#include "progress/Players.h"

namespace qf {

Players::Players() {
    Playes.emplace_back(1, 0, true);
    Playes.emplace_back(2, 20, false);
    Playes.emplace_back(3, 80, false);
    Playes.emplace_back(4, 100, false);
    Playes.emplace_back(5, 150, false);
    Playes.emplace_back(6, 200, false);
    static_assert(kCharacters == 6);
}

}  // namespace qf
