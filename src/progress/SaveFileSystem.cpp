#include "progress/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qf {

SaveFileSystem& SaveFileSystem::real() {
    static SaveFileSystem files;
    return files;
}

int SaveFileSystem::openFile(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t SaveFileSystem::readSome(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t SaveFileSystem::writeSome(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}
int SaveFileSystem::syncFile(int fd) { return ::fsync(fd); }
int SaveFileSystem::closeFile(int fd) { return ::close(fd); }
int SaveFileSystem::renameFile(const char* from, const char* to) { return ::rename(from, to); }
int SaveFileSystem::removeFile(const char* path) { return ::unlink(path); }

SaveFileSystem::ReadResult SaveFileSystem::readFile(const std::string& path, std::vector<std::uint8_t>& out) {
    // Non-blocking so that a pipe planted at the path cannot hang the game.
    int fd = openFile(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= kMaxFileSize;
    std::vector<std::uint8_t> bytes;
    if (ok) bytes.reserve(std::size_t(st.st_size));
    std::uint8_t chunk[16384];
    while (ok) {
        ssize_t n = readSome(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (bytes.size() + std::size_t(n) > kMaxFileSize) ok = false;
        else bytes.insert(bytes.end(), chunk, chunk + n);
    }
    closeFile(fd);
    if (!ok) return ReadResult::Failed;
    out = std::move(bytes);
    return ReadResult::Ok;
}

bool SaveFileSystem::writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = writeSome(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

bool SaveFileSystem::replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string temp = temporaryPath(path);
    int fd = openFile(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && syncFile(fd) == 0;
    ok = closeFile(fd) == 0 && ok;
    ok = ok && renameFile(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        removeFile(temp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

// Makes the rename itself durable. Best effort: the new file is already in place.
void SaveFileSystem::syncFolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = openFile(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    syncFile(fd);
    closeFile(fd);
}

}  // namespace qf
