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

    // Reads the whole regular file at path into out (untouched unless Ok).
    ReadResult readFile(const std::string& path, std::vector<std::uint8_t>& out);

    // Writes bytes to path + ".tmp", flushes it to disk and renames it over path. On failure the
    // file at path is as it was and the temporary file is removed.
    bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }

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
    void syncFolderOf(const std::string& path);
};

}  // namespace qf
