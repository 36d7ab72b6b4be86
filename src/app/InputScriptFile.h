// Reads an input script file (--input, a level's solution) with the same guards as a save file:
// a regular file only, never a pipe that would block or a device that never ends, and no more
// than a few megabytes.
#pragma once

#include <optional>
#include <string>

#include "platform/input/ScriptedInput.h"

namespace qf {

// Far more than hours of recorded play.
inline constexpr std::size_t kMaxInputScriptSize = 4 * 1024 * 1024;

// The script in the file at path; nullopt with `error` set when it is missing (`missing` true),
// cannot be read or does not parse.
std::optional<InputScript> readInputScript(const std::string& path, std::string* error, bool* missing = nullptr);

}  // namespace qf
