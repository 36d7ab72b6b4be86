/*
 * Appends the bytes of one binary object graph to a vector, in chained calls that run in file
 * order. Small writers for bytes, integers and strings feed the record writers, and those feed the
 * roster helpers. Nothing is checked or patched afterwards: ids, lengths and record order are the
 * caller's, so a test can state a wrong one. A class or array record announces its members or
 * slots, and the caller must append their values right after it.
 */
#pragma once
// Builds object-graph files record by record, for files our writer would never produce.

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "progress/NrbfTypes.h"

namespace qf {

// classRecord reads primitive for a Primitive member alone, and className for SystemClass and
// Class members alone.
struct MemberSpec {
    std::string name;
    qf::BinaryType type;
    qf::PrimitiveType primitive = qf::PrimitiveType::None;
    std::string className = {};  // SystemClass and Class members
};

inline MemberSpec int32Member(std::string name) {
    return {std::move(name), qf::BinaryType::Primitive, qf::PrimitiveType::Int32};
}
inline MemberSpec boolMember(std::string name) {
    return {std::move(name), qf::BinaryType::Primitive, qf::PrimitiveType::Boolean};
}

class NrbfBytes {
public:
    std::vector<std::uint8_t> bytes;

    NrbfBytes& u8(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    NrbfBytes& record(qf::RecordType t) { return u8(static_cast<std::uint8_t>(t)); }
    // Little-endian: -50 becomes CE FF FF FF. The cast to unsigned makes shifting a negative value
    // a plain move of bits.
    NrbfBytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& raw(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // The length goes first, seven bits at a time from the low end, with the high bit set while
    // more follow. A length of 300 gives AC 02; a length below 128 is a single byte.
    NrbfBytes& str(std::string_view s) {
        auto n = static_cast<std::uint32_t>(s.size());
        for (; n >= 0x80; n >>= 7) u8(static_cast<std::uint8_t>(n | 0x80));
        return u8(static_cast<std::uint8_t>(n)).raw(s);
    }

    // Takes 17 bytes: the type byte, the root id at byte 1, -1 at 5, the major version at 9 and a
    // zero at 13. Offsets in the reader tests' expected errors rest on this.
    NrbfBytes& header(std::int32_t root = 1, std::int32_t major = 1) {
        return record(qf::RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(major).i32(0);
    }
    NrbfBytes& library(std::int32_t id = 2, std::string_view name = "Lib") {
        return record(qf::RecordType::BinaryLibrary).i32(id).str(name);
    }
    // A class record; library < 0 makes it a system class record (type 4).
    NrbfBytes& classRecord(std::int32_t id, std::string_view name, std::initializer_list<MemberSpec> members,
                           std::int32_t library = 2) {
        record(library < 0 ? qf::RecordType::SystemClassWithMembersAndTypes
                           : qf::RecordType::ClassWithMembersAndTypes);
        i32(id).str(name).i32(static_cast<std::int32_t>(members.size()));
        // Three passes, because the format groups the names, then the type bytes, then the extra
        // type details, instead of keeping a member's parts together.
        for (const MemberSpec& m : members) str(m.name);
        for (const MemberSpec& m : members) u8(static_cast<std::uint8_t>(m.type));
        for (const MemberSpec& m : members) {
            if (m.type == qf::BinaryType::Primitive) u8(static_cast<std::uint8_t>(m.primitive));
            if (m.type == qf::BinaryType::SystemClass) str(m.className);
            if (m.type == qf::BinaryType::Class) str(m.className).i32(2);
        }
        if (library >= 0) i32(library);
        return *this;
    }
    // Reuses the member layout of the class record that metadataId names, so the member values
    // follow directly.
    NrbfBytes& classWithId(std::int32_t id, std::int32_t metadataId) {
        return record(qf::RecordType::ClassWithId).i32(id).i32(metadataId);
    }
    NrbfBytes& string(std::int32_t id, std::string_view text) {
        return record(qf::RecordType::BinaryObjectString).i32(id).str(text);
    }
    NrbfBytes& ref(std::int32_t id) { return record(qf::RecordType::MemberReference).i32(id); }
    NrbfBytes& null() { return record(qf::RecordType::ObjectNull); }
    NrbfBytes& nulls256(std::uint8_t n) { return record(qf::RecordType::ObjectNullMultiple256).u8(n); }
    NrbfBytes& nulls(std::int32_t n) { return record(qf::RecordType::ObjectNullMultiple).i32(n); }
    // One dimension, with elements of a class from library 2. The caller owes exactly length
    // slots, where a null run counts for as many as it names.
    NrbfBytes& array(std::int32_t id, std::int32_t length, std::string_view elementClass = "Player") {
        return record(qf::RecordType::BinaryArray)
            .i32(id)
            .u8(0)
            .i32(1)
            .i32(length)
            .u8(static_cast<std::uint8_t>(qf::BinaryType::Class))
            .str(elementClass)
            .i32(2);
    }
    NrbfBytes& end() { return record(qf::RecordType::MessageEnd); }

    // The parts of a roster file, in the shape the tests vary.
    static constexpr const char* kPlayerList = "System.Collections.Generic.List`1[[Player, Lib]]";
    NrbfBytes& rosterRoot(std::int32_t listId = 3) {
        header().library();
        classRecord(1, "Players", {{"Playes", qf::BinaryType::SystemClass, {}, kPlayerList}});
        return ref(listId);
    }
    // The negative library makes this a system class record, which ends without a library id. size
    // is written twice, the second time as _version.
    NrbfBytes& listRecord(std::int32_t id, std::int32_t arrayId, std::int32_t size,
                          std::string_view className = kPlayerList) {
        classRecord(id, className,
                    {{"_items", qf::BinaryType::Class, {}, "Player[]"}, int32Member("_size"),
                     int32Member("_version")},
                    -1);
        return ref(arrayId).i32(size).i32(size);
    }
    NrbfBytes& playerRecord(std::int32_t id, std::int32_t playerId, std::int32_t stars, bool open) {
        classRecord(id, "Player", {int32Member("id"), int32Member("cantidadEstrella"), boolMember("desbloqueado")});
        return i32(playerId).i32(stars).u8(open ? 1 : 0);
    }
    NrbfBytes& playerWithId(std::int32_t id, std::int32_t metadataId, std::int32_t playerId, std::int32_t stars,
                            bool open) {
        return classWithId(id, metadataId).i32(playerId).i32(stars).u8(open ? 1 : 0);
    }
    // A whole one-character roster: Players 1, list 3, array 4 of one slot, Player 5.
    NrbfBytes& oneCharacterRoster() {
        return rosterRoot().listRecord(3, 4, 1).array(4, 1).ref(5).playerRecord(5, 1, 0, true).end();
    }
};

// A file that cannot be opened gives an empty vector and no error here.
inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string fixture(const std::string& name) {
    return std::string(QUILLFEN_SOURCE_DIR) + "/tests/progress/fixtures/" + name;
}

}  // namespace qf
