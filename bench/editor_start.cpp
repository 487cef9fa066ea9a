// Times the editor's start: from starting the program until its main window is shown and
// the event loop first waits for events, against a bare Qt Widgets program that shows one
// empty window: Kesbay.exe with a 1000-entry menu and with none, and the developer edition
// (KestrelbayVestrum.exe) with the 1000-entry menu. They stop through the
// KESTRELBAY_EXIT_WHEN_IDLE seam (editor/FirstIdle.h) and are timed until they print
// "idle". Then a person's save of the 1000-entry menu: through KESTRELBAY_FINISH_WHEN_IDLE
// the editor presses its finish button at that moment and is timed from then ("finish")
// until it has ended, having saved, against a trivial program's whole run. Prints the
// medians of alternating runs and their ratios. Runs on the display it is given (e.g.
// under xvfb-run), else on Qt's offscreen platform.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchMenu.h"
#include "bench/ProcessTiming.h"

namespace {

using namespace kb::bench;

struct Row {
    std::string name;
    std::vector<std::string> program;
    Until until;
    std::vector<std::string> yardstick;
    Until yardstickUntil;
    const char* line;  // the program's first line when it stops where the row expects
};

void Measure(const Row& row, int runs) {
    // A first run warms the caches (and writes what a first start writes), and shows that
    // the program stops where the row times it.
    const RunFigures first = RunOnce(row.program, row.until);
    if (first.firstLine != row.line) {
        std::fprintf(stderr, "%s: the program printed \"%s\", not \"%s\"\n", row.name.c_str(), first.firstLine.c_str(),
                     row.line);
        std::exit(1);
    }
    RunOnce(row.yardstick, row.yardstickUntil);
    const Pair medians = AlternatingMedians(row.program, row.until, row.yardstick, row.yardstickUntil, runs);
    std::printf("%-30s %12.2f %12.2f %7.2f %12ld\n", row.name.c_str(), medians.first, medians.second,
                medians.first / medians.second, medians.firstPeakKb);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    if (runs < 1) runs = 1;
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!display || !*display) && (!platform || !*platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KESTRELBAY_EXIT_WHEN_IDLE", "1", 1);
    platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("display: %s, %d runs each\n",
                platform && *platform ? platform : (std::string("X ") + std::getenv("DISPLAY")).c_str(), runs);
    std::printf("%-30s %12s %12s %7s %12s\n", "row", "program ms", "against ms", "ratio", "peak KiB");

    const std::vector<std::string> editor = {std::string(KB_BUILD_DIR) + "/Kesbay.exe"};
    const std::vector<std::string> developer = {std::string(KB_BUILD_DIR) + "/KestrelbayVestrum.exe"};
    const std::vector<std::string> bare = {KB_BARE_WINDOW};
    auto root = MakeBenchRoot();
    const std::string entries = std::to_string(WriteBenchMenu(true)) + " entries";
    Measure({"start, " + entries, editor, Until::FirstLine, bare, Until::FirstLine, "idle"}, runs);
    Measure({"developer start, " + entries, developer, Until::FirstLine, bare, Until::FirstLine, "idle"}, runs);
    setenv("KESTRELBAY_FINISH_WHEN_IDLE", "1", 1);
    Measure({"save, " + entries, editor, Until::FirstLineToExit, {KB_TRIVIAL}, Until::Exit, "finish"}, runs);
    unsetenv("KESTRELBAY_FINISH_WHEN_IDLE");
    DropBenchRoot(root);

    root = MakeBenchRoot();
    Measure({"start, empty menu", editor, Until::FirstLine, bare, Until::FirstLine, "idle"}, runs);
    DropBenchRoot(root);
    std::printf(
        "(start rows against a bare Qt window to its first idle; the save row from pressing the\n"
        " finish button until the program has ended, against a trivial program's whole run)\n");
    return 0;
}
