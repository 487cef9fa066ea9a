#pragma once
// Whole-process timings: a program started from an argument vector, timed until it ends
// or until it prints its first line (or from that line until it ends), and medians of
// alternating runs of two programs.
#include <string>
#include <vector>

namespace kb::bench {

struct RunFigures {
    double ms = -1;
    long peakKb = 0;        // the child's peak resident memory
    std::string firstLine;  // when read: the line without its line feed
};

enum class Until {
    Exit,             // the program has ended
    FirstLine,        // the program wrote its first line on standard output (it may go on)
    FirstLineToExit,  // timed from the program's first line on standard output until it has ended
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
// The same with each program timed to a moment of its own.
Pair AlternatingMedians(const std::vector<std::string>& first, Until firstUntil, const std::vector<std::string>& second,
                        Until secondUntil, int runs);

}  // namespace kb::bench
