/*
 * Keeps a queue of jobs under one mutex and lets a single worker thread, started by the first job,
 * write them front to back. The worker lets go of the lock while it writes, so callers can queue
 * more meanwhile, and takes it again to append the outcomes that takeOutcomes() hands over.
 */
#include "progress/SaveWriter.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "progress/SaveFileSystem.h"

namespace qf {

namespace {
// Keeps the trailing slash: "a/b.sav" gives "a/". Without a slash, npos + 1 wraps to 0 and the
// result is empty.
std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }
}  // namespace

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // run() returns only once the queue is empty, so this join also waits for the jobs still
    // queued.
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::write(SaveFileSystem& files, std::vector<File> job) {
    std::unique_lock lock(mutex_);
    jobs_.push_back({&files, std::move(job)});
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread(&SaveWriter::run, this);
        } catch (const std::system_error&) {
            // No thread to be had: the caller writes, as it did before there was a writer.
            Job now = std::move(jobs_.back());
            // The lock has been held since the push, so the back is still this caller's job.
            jobs_.pop_back();
            lock.unlock();
            std::vector<Outcome> done = perform(now);
            lock.lock();
            outcomes_.insert(outcomes_.end(), done.begin(), done.end());
            return;
        }
    }
    wake_.notify_one();
}

void SaveWriter::finish() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before it is written, and busy_ covers
    // that gap.
    idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

std::vector<SaveWriter::Outcome> SaveWriter::takeOutcomes() {
    std::lock_guard lock(mutex_);
    return std::exchange(outcomes_, {});
}

std::vector<SaveWriter::Outcome> SaveWriter::perform(const Job& job) {
    std::vector<Outcome> done;
    std::vector<const std::string*> toSync;  // one renamed file of each folder
    for (const File& f : job.list) {
        Outcome& o = done.emplace_back();
        o.path = f.path;
        o.saved = job.files->replaceFile(f.path, f.bytes, &o.why, false, f.isGood);
        if (o.saved && std::none_of(toSync.begin(), toSync.end(),
                                    [&](const std::string* p) { return folderOf(*p) == folderOf(f.path); }))
            toSync.push_back(&f.path);
    }
    // Comes after the renames so that one sync covers them: files a/x, a/y and b/z need two syncs.
    for (const std::string* path : toSync) job.files->syncFolderOf(*path);
    return done;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with everything written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        std::vector<Outcome> done = perform(job);
        lock.lock();
        // Cleared under the same lock that appends the outcomes, so finish() followed by
        // takeOutcomes() sees them.
        busy_ = false;
        outcomes_.insert(outcomes_.end(), done.begin(), done.end());
        idle_.notify_all();
    }
}

}  // namespace qf
