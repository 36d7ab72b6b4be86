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

    // Writes bytes to path + ".tmp", flushes it to disk and renames it over path. On failure the
    // file at path is as it was, the temporary file is removed and error, if given, says why.
    // A file-size limit fails the write as a full disk would instead of killing the process.
    // Without syncFolder the rename is made durable by a later syncFolderOf.
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                     bool syncFolder = true);

    // Makes the renames in path's folder durable. Best effort: the files are already in place.
    void syncFolderOf(const std::string& path);

    // Renames whatever is at path to path + ".bad", replacing an earlier one.
    enum class AsideResult { Kept, NothingThere, Failed };
    AsideResult keepAside(const std::string& path, std::string* error = nullptr);

    // Removes the temporary file a killed save of path left behind, if any.
    void removeLeftover(const std::string& path);

    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
    static std::string asidePath(const std::string& path) { return path + ".bad"; }

protected:
    virtual int openFile(const char* path, int flags, mode_t mode);
    virtual ssize_t readSome(int fd, void* buffer, std::size_t size);
    virtual ssize_t writeSome(int fd, const void* buffer, std::size_t size);
    virtual int syncFile(int fd);
    virtual int closeFile(int fd);
    virtual int renameFile(const char* from, const char* to);
    virtual int removeFile(const char* path);

private:
    bool writeAll(int fd, std::span<const std::uint8_t> bytes);
};

}  // namespace qf
