/*
 * Progress is merged upward only: flags may turn true and stars may grow, while the source is just
 * read. The keepEarned overloads walk the records and pass the flags down to raise().
 */
#include "progress/KeepEarned.h"

#include <algorithm>

namespace qf {

namespace {

bool raise(bool& open, bool otherOpen) {
    if (open || !otherOpen) return false;
    open = true;
    return true;
}

bool raiseWorld(MundoBase& into, const MundoBase& from) {
    bool rose = raise(into.desbloqueado, from.desbloqueado);
    // Entries beyond the shorter list stay as they are.
    const std::size_t n = std::min(into.Niveles.size(), from.Niveles.size());
    for (std::size_t i = 0; i < n; ++i) {
        Niveles& level = into.Niveles[i];
        rose |= raise(level.desbloqueado, from.Niveles[i].desbloqueado);
        // Stars 2 against 3 become 3; 3 against 1 stay 3.
        if (from.Niveles[i].estrellas > level.estrellas) level.estrellas = from.Niveles[i].estrellas, rose = true;
    }
    return rose;
}

}  // namespace

bool keepEarned(Partida& into, const Partida& from) {
    bool rose = raiseWorld(into.mundo1, from.mundo1);
    // Unlike ||, |= still makes the call when rose is already true.
    rose |= raiseWorld(into.mundo2, from.mundo2);
    rose |= raiseWorld(into.mundo3, from.mundo3);
    return rose;
}

bool keepEarned(Players& into, const Players& from) {
    bool rose = false;
    const std::size_t n = std::min(into.Playes.size(), from.Playes.size());
    for (std::size_t i = 0; i < n; ++i) rose |= raise(into.Playes[i].desbloqueado, from.Playes[i].desbloqueado);
    return rose;
}

}  // namespace qf
