#pragma once
// What the save-file reader promises for any bytes at all: a failed read leaves the record as it
// was; a successful one gives a record that writes and reads back the same, and so does a
// salvaging read, which keeps the whole of a file that reads. The fuzzer checks
// it on every input and the tests on every file it ever found.

#include <cstdint>
#include <span>
#include <string>

#include "progress/SaveFileReader.h"
#include "progress/SaveFileWriter.h"

namespace qf {

// Records that differ from the defaults everywhere a read could leave a trace.
inline Partida somePartida() {
    Partida p;
    p.player = 5;
    p.mundo1.Nombre = "antes";
    p.mundo2.Niveles.resize(3);
    p.mundo3.Niveles[7].estrellas = 2;
    return p;
}
inline Players somePlayers() {
    Players p;
    p.Playes.pop_back();
    p.Playes[1].desbloqueado = true;
    return p;
}
inline ConfigGeneral someConfig() { return {false, true, 11, true}; }

// A salvaging read of a file that reads keeps all of it; whatever it keeps writes and reads back.
template <class R>
std::string checkSalvage(std::span<const std::uint8_t> bytes, const R* whole) {
    std::optional<Salvaged<R>> s = qf::salvage<R>(bytes);
    if (whole && (!s || s->record != *whole || !s->stoppedBecause.empty()))
        return "a file that reads salvages to something else";
    if (s && qf::read<R>(qf::write(s->record)) != s->record) return "a salvaged record does not read back after writing";
    return "";
}

// Empty when the promise holds, otherwise what broke.
template <class R>
std::string check(std::span<const std::uint8_t> bytes, const R& before, bool& read) {
    R target = before;
    read = qf::readInto(bytes, target);
    if (std::string broken = checkSalvage<R>(bytes, read ? &target : nullptr); !broken.empty()) return broken;
    if (!read) return target == before ? "" : "a failed read changed the record";
    std::optional<R> again = qf::read<R>(qf::write(target));
    if (!again) return "a record read does not read back after writing";
    return *again == target ? "" : "a record read reads back different after writing";
}

// One typed read per input keeps the fuzzer fast: the root the file has when it reads, otherwise
// a root chosen by the input's size, so that every root's failures are seen.
inline std::string check(std::span<const std::uint8_t> bytes) {
    static const Partida partida = somePartida();
    static const Players players = somePlayers();
    static const ConfigGeneral config = someConfig();
    std::optional<AnyRecord> any = qf::readAny(bytes);
    std::size_t root = any ? any->index() : bytes.size() % 3;
    bool read = false;
    std::string broken = root == 0   ? check(bytes, partida, read)
                         : root == 1 ? check(bytes, players, read)
                                     : check(bytes, config, read);
    if (broken.empty() && read != any.has_value()) broken = "readAny disagrees with the typed read";
    return broken;
}

}  // namespace qf
