#pragma once
// Reads a save file into a new record graph. Accepts any id numbering, class records in place of
// ClassWithId and back, strings shared or repeated, list arrays of any length from the count on,
// any library name. A list must be the runtime's list of its element class, and its array an
// array of that class, as a peer's reader requires. Anything else fails with a one-line reason.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "progress/ConfigGeneral.h"
#include "progress/Partida.h"
#include "progress/Players.h"

namespace qf {

// The record in bytes, whose root must be an R; on failure nullopt and, if error is given, why.
template <class R>
std::optional<R> read(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Replaces target by the record in bytes; on failure target is left as it was.
template <class R>
bool readInto(std::span<const std::uint8_t> bytes, R& target, std::string* error = nullptr) {
    std::optional<R> r = read<R>(bytes, error);
    if (!r) return false;
    target = std::move(*r);
    return true;
}

using AnyRecord = std::variant<Partida, Players, ConfigGeneral>;

// The record in bytes, whichever of the three roots it is.
std::optional<AnyRecord> readAny(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// What a salvaging read keeps of a damaged file: every record that reads whole, up to the first
// that does not or the end of the bytes (a missing MessageEnd, a truncated tail), the header's
// version aside. Where nothing read, the record keeps its defaults.
template <class R>
struct Salvaged {
    R record;
    std::string stoppedBecause;  // the first fault; empty when the whole file read
    std::string kept;            // for people: "3 of 3 worlds and 27 of 75 levels"
};

// Fails only when the header or the root does not read.
template <class R>
std::optional<Salvaged<R>> salvage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Salvaged<AnyRecord>> salvageAny(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

extern template std::optional<Salvaged<Partida>> salvage<Partida>(std::span<const std::uint8_t>, std::string*);
extern template std::optional<Salvaged<Players>> salvage<Players>(std::span<const std::uint8_t>, std::string*);
extern template std::optional<Salvaged<ConfigGeneral>> salvage<ConfigGeneral>(std::span<const std::uint8_t>,
                                                                                std::string*);

extern template std::optional<Partida> read<Partida>(std::span<const std::uint8_t>, std::string*);
extern template std::optional<Players> read<Players>(std::span<const std::uint8_t>, std::string*);
extern template std::optional<ConfigGeneral> read<ConfigGeneral>(std::span<const std::uint8_t>, std::string*);

}  // namespace qf
