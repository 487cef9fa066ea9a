#pragma once
// Whole-process timings: a program started from an argument vector, timed until it ends
// or until it prints its first line, and medians of alternating runs of two programs.
#include <string>
#include <vector>

namespace kb::bench {

struct RunFigures {
    double ms = -1;
    long peakKb = 0;  // the child's peak resident memory
};

enum class Until {
    Exit,       // the program has ended
    FirstLine,  // the program wrote its first line on standard output (it may go on)
};

RunFigures RunOnce(const std::vector<std::string>& args, Until until = Until::Exit);

// Medians of alternating runs of the two commands, so that a change in the machine's load
// falls on both alike.
struct Pair {
    double first = 0;
    double second = 0;
    long firstPeakKb = 0;
};
Pair AlternatingMedians(const std::vector<std::string>& first, const std::vector<std::string>& second, int runs,
                        Until until = Until::Exit);

}  // namespace kb::bench
