#pragma once
// Parses the records of a binary object-graph file into flat tables of objects, class layouts
// and member values, keyed by id. Knows nothing of the game's classes; every file is hostile:
// any fault throws ParseError, memory stays proportional to the file's size, and nothing
// recurses on the file's structure.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "progress/NrbfTypes.h"

namespace qf {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Member {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
};

struct Layout {
    std::string_view className;
    std::uint32_t firstMember;
    std::uint32_t memberCount;
};

// A member value or a run of array slots.
struct Value {
    enum class Kind : std::uint8_t { Int32, Boolean, Null, Reference };
    Kind kind;
    std::int32_t number;  // the Int32, the Boolean as 0 or 1, the referenced id, or the null run's length
};

struct Object {
    enum class Kind : std::uint8_t { Class, Array, String, Library };
    Kind kind;
    std::int32_t id;
    std::uint32_t layout = 0;      // Class
    std::uint32_t firstValue = 0;  // Class and Array
    std::uint32_t valueCount = 0;  // entries in Graph::values, not slots
    std::int32_t length = 0;       // Array: number of slots
    std::string_view text;         // String: its text; Library: its name; Array: its element class
    std::size_t offset = 0;        // where its record starts, for messages
};

class Graph {
public:
    std::int32_t rootId = 0;
    std::vector<Layout> layouts;
    std::vector<Member> members;
    std::vector<Value> values;
    std::vector<Object> objects;

    // The object with this id; throws ParseError when no record carries it.
    const Object& find(std::int32_t id) const;
    const Object* findOrNull(std::int32_t id) const;

    std::span<const Member> membersOf(const Object& object) const {
        const Layout& l = layouts[object.layout];
        return {members.data() + l.firstMember, l.memberCount};
    }
    std::span<const Value> valuesOf(const Object& object) const {
        return {values.data() + object.firstValue, object.valueCount};
    }

    // Builds the id index once all objects are in; throws ParseError on an id used twice.
    void indexIds();

private:
    // Ids are usually dense from 1, so a direct table serves; a sparse numbering falls back to a
    // sorted one. Both stay proportional to the number of objects.
    std::int32_t denseBase_ = 0;
    std::vector<std::uint32_t> dense_;                          // object index + 1, 0 for none
    std::vector<std::pair<std::int32_t, std::uint32_t>> byId_;  // sorted
};

// Parses a whole file up to its MessageEnd; later bytes are ignored. Strings in the graph
// point into bytes, which must outlive it.
Graph parse(std::span<const std::uint8_t> bytes);

// The records of a damaged file that read whole: everything up to the first record that does not
// (stoppedBecause says why; empty when the file reached its MessageEnd), any header version, ids
// used again dropped from there on, references left unresolved. Throws ParseError only when the
// header does not read.
Graph parseSalvaging(std::span<const std::uint8_t> bytes, std::string& stoppedBecause);

}  // namespace qf
