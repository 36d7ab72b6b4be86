/*
 * Reads whole files through a descriptor loop and saves by writing a temporary file beside the
 * target, syncing it and renaming it into place, so a reader of the path finds either the old
 * bytes or the new. The file being replaced can survive as a backup through a second hard link,
 * and damaged files are moved to numbered names. The virtual calls report failure as the system
 * does, by return value and errno, which the steps above them turn into error text. fstat, access
 * and the folder listing go straight to the system, so an override does not see them.
 */
#include "progress/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <csignal>
#include <system_error>

namespace qf {

namespace {

// Reads errno, so it has to run before any other call that could change it; in replaceFile that
// means before closeFile.
std::string systemError(const char* step) {
    return std::string(step) + ": " + std::error_code(errno, std::generic_category()).message();
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Past a file-size limit the kernel sends SIGXFSZ, whose default kills the process; ignored, the
// write fails with EFBIG like any other write. A handler someone else installed is kept.
void ignoreFileSizeSignal() {
    static const bool once = [] {
        struct sigaction old {};
        if (::sigaction(SIGXFSZ, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)once;
}

}  // namespace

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
int SaveFileSystem::linkFile(const char* from, const char* to) { return ::link(from, to); }
int SaveFileSystem::removeFile(const char* path) { return ::unlink(path); }

SaveFileSystem::ReadResult SaveFileSystem::readFile(const std::string& path, std::vector<std::uint8_t>& out,
                                                    std::string* error, std::size_t maxSize) {
    // Non-blocking so that a pipe planted at the path cannot hang the game.
    int fd = openFile(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        setError(error, systemError("open"));
        return ReadResult::Failed;
    }
    // Asked of the open descriptor, not the path, so the answer is about the very file the loop
    // reads even if the path is renamed meanwhile.
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) setError(error, systemError("stat"));
    else if (!S_ISREG(st.st_mode)) ok = false, setError(error, "not a regular file");
    else if (std::size_t(st.st_size) > maxSize)
        ok = false, setError(error, "larger than " + std::to_string(maxSize) + " bytes");
    std::vector<std::uint8_t> bytes;
    if (ok) bytes.reserve(std::size_t(st.st_size));
    std::uint8_t chunk[16384];
    while (ok) {
        ssize_t n = readSome(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            if (!ok) setError(error, systemError("read"));
            break;
        }
        // Counted again here because the file can grow after fstat gave its size.
        if (bytes.size() + std::size_t(n) > maxSize) {
            ok = false;
            setError(error, "larger than " + std::to_string(maxSize) + " bytes");
        } else {
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    }
    closeFile(fd);
    if (!ok) return ReadResult::Failed;
    // out is assigned only here, which is what leaves it untouched on each failing return.
    out = std::move(bytes);
    return ReadResult::Ok;
}

// A write may take only part of the bytes: if 4096 of 10000 go out, the next round offers the
// remaining 5904. On false, errno holds the reason for the caller.
bool SaveFileSystem::writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = writeSome(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;  // nothing written and no reason given: the disk is full
        if (n <= 0) return false;
        bytes = bytes.subspan(std::size_t(n));
    }
    return true;
}

bool SaveFileSystem::linkGoodPrevious(const std::string& path, GoodFile isGood) {
    std::string linked = backupTemporaryPath(path);
    // link refuses a name that exists, so a leftover from a killed save would otherwise block the
    // new backup.
    removeFile(linked.c_str());
    std::vector<std::uint8_t> previous;
    if (readFile(path, previous) != ReadResult::Ok || !isGood(previous)) return false;
    // Without hard links (some removable storage) the backup stays one save older.
    return linkFile(path.c_str(), linked.c_str()) == 0;
}

bool SaveFileSystem::replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error,
                                 bool syncFolder, GoodFile isGood) {
    ignoreFileSizeSignal();
    std::string temp = temporaryPath(path);
    // O_TRUNC reuses a leftover temporary file, and O_NOFOLLOW fails the open if a symbolic link
    // has that name.
    int fd = openFile(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        setError(error, systemError("create"));
        return false;
    }
    bool ok = writeAll(fd, bytes);
    if (!ok) setError(error, systemError("write"));
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file whose contents were never written.
    if (ok && syncFile(fd) != 0) ok = false, setError(error, systemError("sync"));
    // closeFile stands first in the condition so that the descriptor is released even after a
    // failed write, while the earlier error text is kept.
    if (closeFile(fd) != 0 && ok) ok = false, setError(error, systemError("close"));
    // Once the rename takes the path away, this link is what still holds the old file. Failing to
    // make it does not fail the save.
    const bool previousLinked = ok && isGood && linkGoodPrevious(path, isGood);
    if (ok && renameFile(temp.c_str(), path.c_str()) != 0) ok = false, setError(error, systemError("rename"));
    if (!ok) {
        removeFile(temp.c_str());
        if (previousLinked) removeFile(backupTemporaryPath(path).c_str());
        return false;
    }
    // The new file is already in place, so a backup that cannot be renamed only loses its link and
    // the save still succeeds.
    if (previousLinked && renameFile(backupTemporaryPath(path).c_str(), backupPath(path).c_str()) != 0)
        removeFile(backupTemporaryPath(path).c_str());
    if (syncFolder) syncFolderOf(path);
    return true;
}

void SaveFileSystem::syncFolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    // "saves/a" gives "saves", "a" gives "." and "/a" gives "/", where cutting at the slash would
    // leave an empty name.
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = openFile(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    syncFile(fd);
    closeFile(fd);
}

namespace {

// The numbers of the files kept aside for path ("NAME.bad" is 1, "NAME.N.bad" is N), ascending.
std::vector<int> asideNumbers(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    const std::string name = p.filename().string();
    std::vector<int> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(p.parent_path().empty() ? "." : p.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string other = it->path().filename().string();
        if (other == name + ".bad") {
            numbers.push_back(1);
            continue;
        }
        if (!other.starts_with(name + ".") || !other.ends_with(".bad")) continue;
        // The 5 is the dot after the name plus ".bad": for name "A", "A.12.bad" has 8 characters
        // and 8 - 1 - 5 = 2 leaves "12". "A.bad", too short for this, was handled above.
        const std::string middle = other.substr(name.size() + 1, other.size() - name.size() - 5);
        // Six digits at most keep std::stoi within int.
        if (middle.empty() || middle.size() > 6 || middle.find_first_not_of("0123456789") != std::string::npos) continue;
        if (int n = std::stoi(middle); n >= 2) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

SaveFileSystem::AsideResult SaveFileSystem::keepAside(const std::string& path, std::string* keptAs,
                                                      std::string* error) {
    std::vector<int> numbers = asideNumbers(path);
    // One past the highest, without filling gaps, so a higher number is a later file: with 1 and 3
    // present the next is 4.
    const int number = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = asidePath(path, number);
    // Never over an earlier one, even one the folder listing missed.
    if (::access(aside.c_str(), F_OK) == 0 || errno != ENOENT) {
        errno = EEXIST;
        setError(error, systemError("keep aside"));
        return AsideResult::Failed;
    }
    if (renameFile(path.c_str(), aside.c_str()) != 0) {
        if (errno == ENOENT) return AsideResult::NothingThere;
        setError(error, systemError("keep aside"));
        return AsideResult::Failed;
    }
    if (keptAs) *keptAs = aside;
    numbers.push_back(number);
    // With 1 to 5 present and 6 just added, only i = 0 passes (0 + 5 < 6), so number 1, the
    // oldest, goes.
    for (std::size_t i = 0; i + kKeptAside < numbers.size(); ++i) removeFile(asidePath(path, numbers[i]).c_str());
    return AsideResult::Kept;
}

void SaveFileSystem::removeLeftover(const std::string& path) {
    removeFile(temporaryPath(path).c_str());
    removeFile(backupTemporaryPath(path).c_str());
}

}  // namespace qf
