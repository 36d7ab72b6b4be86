/*
 * Reads the whole file into memory through the save file layer, then hands its text to
 * parseInputScript, which reports into the same `error`.
 */
#include "app/InputScriptFile.h"

#include "progress/SaveFileSystem.h"

namespace qf {

std::optional<InputScript> readInputScript(const std::string& path, std::string* error, bool* missing) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    const auto result = SaveFileSystem::real().readFile(path, bytes, &why, kMaxInputScriptSize);
    // Set on success too, so an old true does not linger.
    if (missing) *missing = result == SaveFileSystem::ReadResult::Missing;
    if (result != SaveFileSystem::ReadResult::Ok) {
        if (error) *error = result == SaveFileSystem::ReadResult::Missing ? "no such file" : why;
        return std::nullopt;
    }
    return parseInputScript(std::string(bytes.begin(), bytes.end()), error);
}

}  // namespace qf
