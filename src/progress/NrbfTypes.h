#pragma once
// Record, binary and primitive type bytes of the binary object-graph format, the subset the save
// files use.

#include <cstdint>

namespace qf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
};

// True for the record types of the table above; the format has others these files never use.
constexpr bool isUsedRecordType(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
        case RecordType::SerializedStreamHeader:
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::MemberReference:
        case RecordType::ObjectNull:
        case RecordType::MessageEnd:
        case RecordType::BinaryLibrary:
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            return true;
    }
    return false;
}

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Int32 = 8,
};

inline constexpr std::uint8_t kArraySingle = 0;
inline constexpr std::int32_t kLibraryId = 2;

}  // namespace qf
