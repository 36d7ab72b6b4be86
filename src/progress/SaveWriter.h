#pragma once
// Writes save files on a thread of its own, so that a save costs its caller only the encoding: a
// sync to phone flash takes tens of milliseconds. Jobs run one at a time in the order given; each
// file is replaced atomically as SaveFileSystem::replaceFile does, keeping the good file it replaces
// as its backup, and the files of one job share a single sync of their folder.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace qf {

class SaveFileSystem;

class SaveWriter {
public:
    struct File {
        std::string path;
        std::vector<std::uint8_t> bytes;
        // Takes the file being replaced as its backup when it reads (SaveFileSystem::replaceFile).
        bool (*isGood)(std::span<const std::uint8_t> bytes) = nullptr;
    };
    struct Outcome {
        std::string path;
        bool saved = false;
        std::string why;  // when not saved
    };

    SaveWriter() = default;
    // Writes every job given before it returns, so that leaving the process loses no save.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the files to be written through `files`, in this order, and returns at once.
    void write(SaveFileSystem& files, std::vector<File> job);
    // Returns once every job given so far is written.
    void finish();
    // The outcomes of the files written since the last call, in order.
    std::vector<Outcome> takeOutcomes();

private:
    struct Job {
        SaveFileSystem* files;
        std::vector<File> list;
    };
    static std::vector<Outcome> perform(const Job& job);
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Outcome> outcomes_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // started with the first job
};

}  // namespace qf
