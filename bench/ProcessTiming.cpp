/*
 * Starts a program with posix_spawn, times it on the steady clock and takes its peak resident
 * memory from wait4. RunOnce chooses where the clock stops: at exit, or at the first line read
 * from a pipe on the child's standard output. It can also restart the clock at that line and stop
 * it at exit. AlternatingMedians calls RunOnce for the two commands in turn and returns the middle
 * values of their sorted timings.
 */
#include "bench/ProcessTiming.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace kb::bench {

RunFigures RunOnce(const std::vector<std::string>& args, Until until) {
    // posix_spawn takes mutable char* arguments, so a copy of the strings supplies them. The
    // vector ends with the null terminator the argument list requires.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool readsLine = until != Until::Exit;
    int out[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (readsLine) {
        if (pipe(out) != 0) return {};
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // After the dup2 the child closes both original pipe descriptors, so its standard output
        // is the only write end it holds.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
        // What it prints would land in the table of figures.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    auto end = start;
    std::string firstLine;
    if (readsLine) {
        // The parent drops its write end so that read returns 0 once the child has closed its
        // output. This ends both read loops instead of blocking them.
        close(out[1]);
        char c = 0;
        while (started && read(out[0], &c, 1) == 1 && c != '\n') firstLine.push_back(c);
        end = std::chrono::steady_clock::now();
        if (until == Until::FirstLineToExit) {
            // Moving start to the line's time makes the figure cover only what follows the line.
            start = end;
            // Whatever else it writes is read, so that it never waits for room in the pipe.
            char rest[256];
            while (started && read(out[0], rest, sizeof rest) > 0) {
            }
        }
    }
    if (!started) {
        if (out[0] >= 0) close(out[0]);
        // A failed start or a failed pipe returns the defaults: ms -1, peak 0 and an empty line.
        return {};
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // For FirstLine the clock stays at the line's time. The wait only collects the child and its
    // rusage.
    if (until != Until::FirstLine) end = std::chrono::steady_clock::now();
    if (readsLine) close(out[0]);
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss, std::move(firstLine)};
}

Pair AlternatingMedians(const std::vector<std::string>& first, const std::vector<std::string>& second, int runs,
                        Until until) {
    // One Until for both commands.
    return AlternatingMedians(first, until, second, until, runs);
}

Pair AlternatingMedians(const std::vector<std::string>& first, Until firstUntil, const std::vector<std::string>& second,
                        Until secondUntil, int runs) {
    std::vector<double> a, b;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        RunFigures one = RunOnce(first, firstUntil);
        a.push_back(one.ms);
        peak = std::max(peak, one.peakKb);
        // The second command's memory is not recorded; only its time is.
        b.push_back(RunOnce(second, secondUntil).ms);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // Takes the element at size / 2 of each sorted list: the middle one for an odd count, or the
    // upper of the two middle ones for an even count (index 2 of 4 runs). runs must be at least 1
    // for these elements to exist.
    return {a[a.size() / 2], b[b.size() / 2], peak};
}

}  // namespace kb::bench
