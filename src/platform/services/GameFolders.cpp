/*
 * Looks for a folder first in an installed tree beside the program, then in the list next to the
 * program, and gives nullopt when neither names a real folder.
 */
#include "platform/services/GameFolders.h"

#include <SDL.h>

#include <sstream>
#include <string>

#include "platform/services/Assets.h"

namespace qf {

namespace fs = std::filesystem;

std::optional<fs::path> findGameFolder(const fs::path& programDir, std::string_view name) {
    std::error_code ec;
    const fs::path installed = programDir / ".." / "share" / "quillfen" / name;
    if (fs::is_directory(installed, ec)) return fs::weakly_canonical(installed, ec);

    std::istringstream list(readShippedFile((programDir / "quillfen-folders.txt").string()).value_or(""));
    for (std::string line; std::getline(list, line);) {
        const size_t space = line.find(' ');
        // Only the first space splits the line, so "assets /opt/my game/assets" gives the path
        // "/opt/my game/assets". An entry whose path is no folder is passed over and the search
        // goes on.
        if (space == std::string::npos || std::string_view(line).substr(0, space) != name) continue;
        const fs::path named = line.substr(space + 1);
        if (fs::is_directory(named, ec)) return named;
    }
    return std::nullopt;
}

std::optional<fs::path> findGameFolder(std::string_view name) {
#ifdef __ANDROID__
    return fs::path(name);
#else
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    const fs::path programDir = base;
    SDL_free(base);
    return findGameFolder(programDir, name);
#endif
}

}  // namespace qf
