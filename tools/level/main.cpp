// quillfen-level check [--assets DIR] [--character N] [--enforce] [SCENE...]: checks the named
// level scenes, or every level scene when none is named, with every character or only character
// N; one line per level, then each world's ramp, exit 1 if any failed, 2 on bad arguments. Levels
// are checked in child processes, several at once (the engine is one per process), and their lines
// printed in order.
//
// quillfen-level probe [--assets DIR] [--character N] [--runs N] SCENE...: only the random
// players, with their dead ends; with --seed S --script FILE, the one run of seed S (and
// character N, 1 by default) written as an input script to replay headless.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "LevelCheck.h"
#include "app/CommandLine.h"
#include "level/LevelName.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/GameFolders.h"

using namespace qf;

namespace {
const char* const kUsage =
    "usage: quillfen-level check [--assets DIR] [--character N] [--enforce] [SCENE...] | "
    "probe [--assets DIR] [--character N] [--runs N] [--seed S --script FILE] SCENE...";

int usage(const std::string& message) {
    std::cerr << "quillfen-level: " << message << " (" << kUsage << ")\n";
    return 2;
}

struct Check {
    std::string scene;
    // Stays -1 when the pipe could not be made, and is -1 after a failed fork; finish then reports
    // the scene as not started and reads nothing.
    pid_t pid = -1;
    int fd = -1;  // the child's lines
};

// Forks a child that checks one scene and sends its report back through a pipe. The parent has to
// close its own writing end, or finish would never see the end of the text.
Check start(const std::string& assets, const std::string& scene, const std::filesystem::path& data, const CheckOptions& options) {
    Check c{scene};
    int fds[2];
    if (::pipe(fds) != 0) return c;
    c.pid = ::fork();
    if (c.pid == 0) {
        ::close(fds[0]);
        // The data folder is named after the scene, so checks of different scenes running side by
        // side keep their data apart. The child leaves through _exit, so it neither flushes output
        // buffers inherited from the parent nor goes on into the parent's loop and clean-up.
        const auto result = qf::checkLevel(assets, scene, (data / scene).string(), options);
        const std::string text = result.report();
        // A report that was only partly written counts as a failure, even if the level itself
        // passed.
        const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written && result.passed() ? 0 : 1);
    }
    ::close(fds[1]);
    c.fd = fds[0];
    if (c.pid < 0) ::close(c.fd), c.fd = -1;
    return c;
}

// The child's lines, or why there are none; false when the level did not pass. `percent`: the
// level's random rate, when its line gives one.
bool finish(const Check& c, std::optional<int>& percent) {
    percent.reset();
    if (c.pid < 0) {
        std::cout << c.scene << " FAILED: could not start its check (" << std::strerror(errno) << ")" << std::endl;
        return false;
    }
    std::string text;
    char buffer[4096];
    // The pipe is drained before the child is waited for: a child with more text than the pipe
    // holds blocks until someone reads, so waiting first could hang both. Zero means the child's
    // end is closed; a read broken off by a signal is tried again.
    for (ssize_t n; (n = ::read(c.fd, buffer, sizeof buffer)) != 0;)
        if (n > 0) text.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    ::close(c.fd);
    int status = 0;
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {}
    // A crash replaces whatever part of the report had arrived, so half a result is not mistaken
    // for a whole one.
    if (WIFSIGNALED(status)) text = c.scene + " FAILED: its check crashed (" + strsignal(WTERMSIG(status)) + ")\n";
    else if (text.empty()) text = c.scene + " FAILED: its check wrote no result\n";
    std::cout << text << std::flush;
    const std::string line = text.substr(0, text.find('\n'));
    // The 8 is the length of " random=", and atoi stops at the first character that is not a
    // digit: " random=45%" gives 45. Only the report's first line is searched.
    if (const auto at = line.find(" random="); at != std::string::npos) percent = std::atoi(line.c_str() + at + 8);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Arguments {
    std::string assets;
    std::vector<std::string> scenes;
    CheckOptions check;
    ProbeOptions probe;
    std::optional<uint32_t> seed;
    std::string script;
};

bool positiveNumber(const char* text, long most, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    // "12" passes; "", "12x", "0", "-3" and numbers above most do not. errno is cleared beforehand
    // because strtol sets it on overflow but does not reset it on success.
    return errno == 0 && end != text && *end == '\0' && out > 0 && out <= most;
}

// Parses the arguments after the command; an error message, or nothing.
std::optional<std::string> parse(int argc, char** argv, bool probing, Arguments& a) {
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        long n = 0;
        if (arg == "--assets") {
            if (++i >= argc) return "--assets needs a folder";
            a.assets = argv[i];
        } else if (arg == "--character") {
            std::string error;
            // The error is still empty when the value is missing altogether, which picks the
            // general message; otherwise parseCharacter's own is shown.
            if (++i >= argc || !qf::parseCharacter(argv[i], a.check.character, error)) return error.empty() ? "--character needs a number" : error;
            a.probe.character = a.check.character;
        } else if (!probing && arg == "--enforce") {
            a.check.enforce = true;
        } else if (probing && arg == "--runs") {
            if (++i >= argc || !positiveNumber(argv[i], 100000, n)) return "--runs needs a number of runs";
            a.probe.runs = static_cast<int>(n);
        } else if (probing && arg == "--seed") {
            if (++i >= argc || !positiveNumber(argv[i], UINT32_MAX, n)) return "--seed needs a positive number";
            a.seed = static_cast<uint32_t>(n);
        } else if (probing && arg == "--script") {
            if (++i >= argc) return "--script needs a file";
            a.script = argv[i];
        } else if (!arg.empty() && arg[0] == '-') {
            // Options of the other command end up here too: `check --runs 5` reports --runs as
            // unknown.
            return "unknown option '" + arg + "'";
        } else if (!SceneLoader::validName(arg)) {
            return "'" + arg + "' is not a scene name";
        } else {
            a.scenes.push_back(arg);
        }
    }
    if (probing && a.scenes.empty()) return "probe needs a level";
    // True when just one of the two was given: --seed 7 alone compares true with false.
    if (a.seed.has_value() != !a.script.empty()) return "--seed and --script go together";
    if (a.seed && a.scenes.size() != 1) return "--seed replays one level";
    return std::nullopt;
}

int probe(const Arguments& a, const std::filesystem::path& data) {
    if (a.seed) {
        // A character of 0 stands for none chosen, and a single run needs a definite one.
        const int character = a.probe.character ? a.probe.character : 1;
        const auto run = qf::probeRun(a.assets, a.scenes[0], data.string(), character, *a.seed);
        std::ofstream(a.script) << writeInputScript(run.script);
        std::cout << a.scenes[0] << " character " << character << ", seed " << *a.seed << ": " << run.ending << " ("
                  << a.script << ")\n";
        return 0;
    }
    // Only a probe that ends in an error fails the command; losses and dead ends are printed
    // without changing the exit code.
    bool ok = true;
    for (const auto& scene : a.scenes) {
        const auto r = qf::probeLevel(a.assets, scene, (data / scene).string(), a.probe);
        if (!r.error.empty()) {
            std::cout << scene << " FAILED: " << r.error << "\n";
            ok = false;
            continue;
        }
        std::cout << scene << " " << r.text() << " runs=" << r.runs << " won=" << r.wins << " lost=" << r.losses
                  << " givenup=" << r.givenUp << "\n";
        for (const auto& d : r.deadEnds) std::cout << scene << " dead end: " << d.text() << "\n";
    }
    return ok ? 0 : 1;
}

int check(const Arguments& a, const std::filesystem::path& data) {
    // hardware_concurrency may return 0 when the count is not known, and with 0 jobs no check
    // would ever start.
    const size_t jobs = std::max(1u, std::thread::hardware_concurrency());
    bool allPassed = true;
    std::deque<Check> running;
    std::map<char, std::map<int, int>> rates;  // world letter, level number, percent
    size_t next = 0;
    // Children are started and finished in scene order, which keeps the output in that order. With
    // 4 jobs and 6 scenes, 1 to 4 start, 1 is finished, 5 starts, 2 is finished, and so on; a slow
    // scene at the front holds back the lines of those behind it.
    while (next < a.scenes.size() || !running.empty()) {
        while (next < a.scenes.size() && running.size() < jobs) running.push_back(start(a.assets, a.scenes[next++], data, a.check));
        std::optional<int> percent;
        const std::string scene = running.front().scene;
        // finish stands to the left of && so that it runs after an earlier failure too; otherwise
        // later children would be neither read nor waited for.
        allPassed = finish(running.front(), percent) && allPassed;
        running.pop_front();
        // A level that failed still adds its rate to the ramp, as long as its line gives one and
        // its name parses.
        if (const auto level = LevelName::parse(scene); level && percent) rates[level->letra][level->numero] = *percent;
    }
    for (const auto& [world, levels] : rates) {
        // One level alone makes no ramp to judge.
        if (levels.size() < 2) continue;
        const WorldRamp ramp = qf::worldRamp(world, levels);
        std::cout << ramp.line(world) << "\n";
        // Ramp problems affect the exit code only under --enforce; without it the line is just
        // printed.
        if (a.check.enforce && !ramp.problems.empty()) allPassed = false;
    }
    return allPassed ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc < 2 ? "" : argv[1];
    if (command != "check" && command != "probe") return usage(argc < 2 ? "no command" : "unknown command '" + command + "'");
    Arguments a;
    if (auto error = parse(argc, argv, command == "probe", a)) return usage(*error);
    if (a.assets.empty()) {
        const auto found = qf::findGameFolder("assets");
        if (!found) return usage("cannot find the assets folder; give --assets DIR");
        a.assets = found->string();
    }
    // Only check can get here without scenes, since parse turns down a probe that names none.
    if (a.scenes.empty()) a.scenes = qf::levelScenes(a.assets);
    if (a.scenes.empty()) {
        std::cerr << "quillfen-level: no level scenes in " << a.assets << "/scenes\n";
        return 1;
    }
    // The process id keeps two runs of the tool at the same time out of each other's data.
    const auto data = std::filesystem::temp_directory_path() / ("quillfen-level-" + std::to_string(::getpid()));
    const int rc = command == "probe" ? probe(a, data) : check(a, data);
    std::error_code ec;
    // The error code overload does not throw, so a folder that cannot be removed leaves the result
    // in rc as it was.
    std::filesystem::remove_all(data, ec);
    return rc;
}
