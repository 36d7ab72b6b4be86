#include "platform/services/Assets.h"

#include <SDL.h>

#include "platform/scene/Engine.h"

namespace qf {

bool isSafeRelativePath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.front() == '\\') return false;
    // A drive letter ("C:...") is absolute on Windows.
    if (relativePath.size() >= 2 && relativePath[1] == ':') return false;
    // Compares whole components, split at either slash: "a/../b" is refused, while "a..b" passes.
    // After the last component start is size + 1, which ends the loop.
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find_first_of("/\\", start);
        if (end == std::string::npos) end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string inFolder(const std::string& folder, const std::string& relativePath) {
    return folder.empty() ? relativePath : folder + "/" + relativePath;
}

std::optional<std::string> readShippedFile(const std::string& path) {
    // SDL's file streams read Android package assets as well as plain files.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    // One allocation: a font or a scene file grown 4 KB at a time is copied over and over.
    if (const Sint64 size = SDL_RWsize(rw); size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[4096];
    size_t got;
    while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) bytes.append(buffer, got);
    SDL_RWclose(rw);
    return bytes;
}

std::optional<std::string> readAssetText(const Engine& engine, const std::string& relativePath) {
    if (!isSafeRelativePath(relativePath)) return std::nullopt;
    return readShippedFile(inFolder(engine.options().assetDir, relativePath));
}

}  // namespace qf
