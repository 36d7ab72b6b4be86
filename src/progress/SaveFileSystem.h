#pragma once
// The file access of the save store: whole-file reads and atomic replacement, so that a crash or
// a full disk during a save leaves the previous file whole. The system calls are virtual so that
// tests can make any of them fail.

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qf {

class SaveFileSystem {
public:
    enum class ReadResult { Ok, Missing, Failed };

    // No save file comes near this; a larger file is refused rather than read into memory.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    virtual ~SaveFileSystem() = default;

    // The process's real file system.
    static SaveFileSystem& real();

    // Reads the whole regular file at path into out (untouched unless Ok). Anything else (a
    // pipe, a device, a folder, a file over maxSize) fails at once; error, if given, says why.
    ReadResult readFile(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr,
                        std::size_t maxSize = kMaxFileSize);

    // Whether the bytes of a file make a good previous copy.
    using GoodFile = bool (*)(std::span<const std::uint8_t> bytes);

    // Writes bytes to path + ".tmp", flushes it to disk and renames it over path. On failure the
    // file at path is as it was, the temporary file is removed and error, if given, says why.
    // A file-size limit fails the write as a full disk would instead of killing the process.
    // Without syncFolder the rename is made durable by a later syncFolderOf.
    //
    // With isGood, the file that was at path becomes backupPath(path) when isGood takes it, and
    // only once the new file is in place, so that a good copy is there at every moment: it is
    // linked aside before the rename and its link renamed over the backup after it.
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                     bool syncFolder = true, GoodFile isGood = nullptr);

    // Makes the renames in path's folder durable. Best effort: the files are already in place.
    void syncFolderOf(const std::string& path);

    // Renames whatever is at path to a name no file has yet: asidePath(path), then the numbered
    // ones after the highest in use; only the newest kKeptAside are kept. keptAs gets the name.
    enum class AsideResult { Kept, NothingThere, Failed };
    static constexpr int kKeptAside = 5;
    AsideResult keepAside(const std::string& path, std::string* keptAs = nullptr, std::string* error = nullptr);

    void removeBackup(const std::string& path) { removeFile(backupPath(path).c_str()); }

    // Removes the temporary files a killed save of path left behind, if any.
    void removeLeftover(const std::string& path);

    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
    static std::string backupPath(const std::string& path) { return path + ".bak"; }
    // "NAME.bad" for the first, "NAME.2.bad" and on for later ones.
    static std::string asidePath(const std::string& path, int number = 1) {
        return number == 1 ? path + ".bad" : path + "." + std::to_string(number) + ".bad";
    }

protected:
    virtual int openFile(const char* path, int flags, mode_t mode);
    virtual ssize_t readSome(int fd, void* buffer, std::size_t size);
    virtual ssize_t writeSome(int fd, const void* buffer, std::size_t size);
    virtual int syncFile(int fd);
    virtual int closeFile(int fd);
    virtual int renameFile(const char* from, const char* to);
    virtual int linkFile(const char* from, const char* to);
    virtual int removeFile(const char* path);

private:
    bool writeAll(int fd, std::span<const std::uint8_t> bytes);
    // Links the file at path aside as path's backup-to-be when isGood takes it.
    bool linkGoodPrevious(const std::string& path, GoodFile isGood);
    static std::string backupTemporaryPath(const std::string& path) { return path + ".bak.tmp"; }
};

}  // namespace qf
