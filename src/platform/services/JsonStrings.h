// Fills a record's string fields from a JSON object's members of the same names: how the game reads
// its word tables without a JSON parser of its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qf {

struct StringField {
    std::string_view name;  // the member's name, matched exactly and case-sensitively
    std::string* target;
};

// Writes each field whose member is present in the JSON object `text`; a missing member leaves its
// field alone and members with other names are ignored. A leading UTF-8 byte order mark is
// accepted (JsonText.h). Returns false and writes nothing when the text is not one valid JSON
// object, or when a named member is not a string; `fault`, if given, then says what is wrong in a
// few words ("empty", "not valid JSON (...)", "an array, not an object", "\"si\" is not a string").
// The words written are always valid UTF-8.
bool fillStringFields(std::string_view text, std::span<const StringField> fields, std::string* fault = nullptr);

}  // namespace qf
