#pragma once
// The saved records as JSON: every object carries its class name under "$type" and its fields
// under their saved names, in saved order; lists are arrays.

#include <nlohmann/json.hpp>

#include "progress/SaveFileReader.h"

namespace qf {

using Json = nlohmann::ordered_json;

Json recordToJson(const AnyRecord& record);

// The record described by json, whose root type is its "$type". Throws std::runtime_error naming
// the first value that does not fit a field.
AnyRecord recordFromJson(const Json& json);

}  // namespace qf
