// The game's read-only folders on a desktop (the assets, what the build baked), found from where the
// program is rather than from a path fixed at build time, so an installed tree runs wherever it is
// copied.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace qf {

// The folder called `name` ("assets", "baked") for a program in `programDir`, the first that is a
// folder of:
//  1. <programDir>/../share/quillfen/<name>: an installed tree, the program in <prefix>/bin;
//  2. the path given for <name> in <programDir>/quillfen-folders.txt, one "name path" a line: the
//     file the build writes into the build directory.
std::optional<std::filesystem::path> findGameFolder(const std::filesystem::path& programDir, std::string_view name);

// The same for the running program. On Android the folders are inside the package, whose assets
// hold them as an installed tree's share/quillfen/ does: the relative path `name`, which SDL's file
// streams read from the package.
std::optional<std::filesystem::path> findGameFolder(std::string_view name);

}  // namespace qf
