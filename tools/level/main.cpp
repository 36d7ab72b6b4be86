// quillfen-level check [--assets DIR] [--character N] [SCENE...]: checks the named level scenes,
// or every level scene when none is named, with every character or only character N; one line per
// level, exit 1 if any failed, 2 on bad arguments. Levels are checked in child processes, several
// at once (the engine is one per process), and their lines printed in order.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "LevelCheck.h"
#include "app/CommandLine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/GameFolders.h"

using namespace qf;

namespace {
// Returns the exit code for bad arguments, so main can report and leave in one return statement.
int usage(const std::string& message) {
    std::cerr << "quillfen-level: " << message << " (usage: quillfen-level check [--assets DIR] [--character N] [SCENE...])\n";
    return 2;
}

// A child at work, from start to finish. A pid of -1 means there is no child, and then fd is -1
// too. Otherwise fd is an open pipe end, which finish closes when it reaps the child, so finish
// must run once for a Check and no more.
struct Check {
    std::string scene;
    pid_t pid = -1;
    int fd = -1;  // the child's line
};

// Forks a child that runs the check and sends its line back through a pipe, and returns to the
// parent without waiting. If the pipe or the fork fails, the pid stays negative, and finish turns
// that into a failed level.
Check start(const std::string& assets, const std::string& scene, const std::filesystem::path& data, const CheckOptions& options) {
    Check c{scene};
    int fds[2];
    if (::pipe(fds) != 0) return c;
    c.pid = ::fork();
    if (c.pid == 0) {
        ::close(fds[0]);
        const auto result = qf::checkLevel(assets, scene, (data / scene).string(), options);
        const std::string line = result.line() + "\n";
        // The exit status is 0 only when the whole line went out and the level passed, so a lost
        // line cannot count as a pass. Leaving through _exit keeps the child from running the exit
        // handlers it inherited from the parent.
        const bool written = ::write(fds[1], line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::_exit(written && result.passed() ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its write end by now, before the next fork. Were it still open, here
    // or in a later child, the read in finish would not see the end of the pipe when this child
    // exits.
    c.fd = fds[0];
    if (c.pid < 0) ::close(c.fd), c.fd = -1;
    return c;
}

// The child's line, or why there is none; false when the level did not pass.
bool finish(const Check& c) {
    if (c.pid < 0) {
        std::cout << c.scene << " FAILED: could not start its check (" << std::strerror(errno) << ")" << std::endl;
        return false;
    }
    std::string line;
    char buffer[4096];
    // Reads to the end of the pipe before waiting for the child. An interrupted read is tried
    // again; another error ends the loop with what has arrived so far.
    for (ssize_t n; (n = ::read(c.fd, buffer, sizeof buffer)) != 0;)
        if (n > 0) line.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    ::close(c.fd);
    int status = 0;
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {}
    // Death by a signal replaces whatever the child had written, since a line followed by a crash
    // is no result.
    if (WIFSIGNALED(status)) line = c.scene + " FAILED: its check crashed (" + strsignal(WTERMSIG(status)) + ")\n";
    else if (line.empty()) line = c.scene + " FAILED: its check wrote no result\n";
    std::cout << line << std::flush;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "check") return usage(argc < 2 ? "no command" : "unknown command '" + std::string(argv[1]) + "'");
    std::string assets;
    std::vector<std::string> scenes;
    CheckOptions options;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--assets") {
            if (++i >= argc) return usage("--assets needs a folder");
            assets = argv[i];
        } else if (a == "--character") {
            std::string error;
            // With no value after the option, parseCharacter is not called and error stays empty,
            // which selects the fixed message.
            if (++i >= argc || !qf::parseCharacter(argv[i], options.character, error)) return usage(error.empty() ? "--character needs a number" : error);
        } else if (!a.empty() && a[0] == '-') {
            return usage("unknown option '" + a + "'");
        } else if (!SceneLoader::validName(a)) {
            return usage("'" + a + "' is not a scene name");
        } else {
            scenes.push_back(a);
        }
    }
    if (assets.empty()) {
        const auto found = qf::findGameFolder("assets");
        if (!found) return usage("cannot find the assets folder; give --assets DIR");
        assets = found->string();
    }
    if (scenes.empty()) scenes = qf::levelScenes(assets);
    if (scenes.empty()) {
        std::cerr << "quillfen-level: no level scenes in " << assets << "/scenes\n";
        return 1;
    }
    const auto data = std::filesystem::temp_directory_path() / ("quillfen-level-" + std::to_string(::getpid()));
    // hardware_concurrency may return 0 when the count is unknown. At least one job is needed, or
    // the loop below would take the front of an empty queue.
    const size_t jobs = std::max(1u, std::thread::hardware_concurrency());
    bool allPassed = true;
    std::deque<Check> running;
    size_t next = 0;
    // Results are taken from the front, which keeps the lines in scene order. With 2 jobs and
    // scenes A, B and C, C starts once A is finished and printed, even if B ended earlier.
    while (next < scenes.size() || !running.empty()) {
        while (next < scenes.size() && running.size() < jobs) running.push_back(start(assets, scenes[next++], data, options));
        // finish stands left of the && so that it still runs after an earlier failure; the other
        // way round, later children would be neither printed nor reaped.
        allPassed = finish(running.front()) && allPassed;
        running.pop_front();
    }
    std::error_code ec;
    // The children have been reaped by now, so none is still using the folder. The error code
    // overload does not throw, and a failed cleanup leaves the exit code alone.
    std::filesystem::remove_all(data, ec);
    return allPassed ? 0 : 1;
}
