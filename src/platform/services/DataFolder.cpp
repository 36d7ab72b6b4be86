#include "platform/services/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qf {

namespace fs = std::filesystem;

namespace {

std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

// A file made and removed again: the only sure test, whoever runs the game and on whatever disk.
std::string writeProblem(const std::string& folder) {
    std::string probe = folder + "/.quillfen-write-test-XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

std::optional<std::string> usable(const std::string& folder, const std::string& what, std::string& error) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = what + " '" + folder + "' is not a folder";
        return std::nullopt;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = what + " '" + folder + "' cannot be created: " + ec.message();
        return std::nullopt;
    }
    if (std::string why = writeProblem(folder); !why.empty()) {
        error = what + " '" + folder + "' cannot be written: " + why;
        return std::nullopt;
    }
    return withoutTrailingSeparator(folder);
}

#if !defined(__ANDROID__) && !defined(_WIN32) && !defined(__APPLE__)
// SDL takes $XDG_DATA_HOME when it is set, else $HOME, and builds on it as given: an empty one
// would put the folder at the root of the file system, a relative one in the working folder.
std::string perUserBaseProblem() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* name = xdg ? "XDG_DATA_HOME" : "HOME";
    const char* value = xdg ? xdg : std::getenv("HOME");
    if (!value) return "HOME is not set";
    if (!*value) return std::string(name) + " is empty";
    if (*value != '/') return std::string(name) + " is not an absolute path ('" + value + "')";
    return "";
}
#else
std::string perUserBaseProblem() { return ""; }
#endif

}  // namespace

std::optional<std::string> openDataFolder(const std::string& given, std::string& error) {
    if (!given.empty()) return usable(given, "--data-dir", error);
    if (std::string why = perUserBaseProblem(); !why.empty()) {
        error = "no per-user data folder (" + why + "); give one with --data-dir DIR";
        return std::nullopt;
    }
    char* pref = SDL_GetPrefPath("Quillfen", "Quillfen");  // made if missing
    if (!pref) {
        error = std::string("no per-user data folder (") + SDL_GetError() + "); give one with --data-dir DIR";
        return std::nullopt;
    }
    const std::string folder = pref;
    SDL_free(pref);
    return usable(folder, "the data folder", error);
}

}  // namespace qf
