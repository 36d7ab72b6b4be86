// Runs a command several times, its output thrown away, and prints the medians of its wall time,
// of its CPU time (user + system, every thread of the process) and of the time until it wrote the
// line "first frame" on stdout (-1 when it never did), in seconds:
//   window_measure RUNS COMMAND [ARGS...]   ->   "wall 1.234 cpu 0.567 first 0.456"
// Exits 2 when the command cannot run or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 2 ? std::atoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: window_measure RUNS COMMAND [ARGS...]\n");
        return 2;
    }
    std::vector<double> walls, cpus, firsts;
    for (int r = 0; r < runs; ++r) {
        int out[2];
        if (pipe(out) != 0) return 2;
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(out[1], STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(out[0]);
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        close(out[1]);
        double first = -1;
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
            text.append(buf, static_cast<size_t>(n));
            if (first < 0 && text.find("first frame\n") != std::string::npos)
                first = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        close(out[0]);
        firsts.push_back(first);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) return 2;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "window_measure: %s failed (status %d)\n", argv[2], status);
            return 2;
        }
        walls.push_back(wall.count());
        cpus.push_back(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    }
    std::printf("wall %.4f cpu %.4f first %.4f\n", median(walls), median(cpus), median(firsts));
    return 0;
}
