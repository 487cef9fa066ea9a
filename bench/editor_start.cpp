// Times the editor's start: from starting Kesbay.exe with a 1000-entry menu until its main
// window is shown and the event loop first waits for events, against a bare Qt Widgets
// program that shows one empty window. Both stop through the KESTRELBAY_EXIT_WHEN_IDLE
// seam (editor/FirstIdle.h) and are timed until they print "idle". Prints the medians of
// alternating runs and their ratio. Runs on the display it is given (e.g. under
// xvfb-run), else on Qt's offscreen platform.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchMenu.h"
#include "bench/ProcessTiming.h"

int main(int argc, char** argv) {
    using namespace kb::bench;
    int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    if (runs < 1) runs = 1;
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((!display || !*display) && (!platform || !*platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KESTRELBAY_EXIT_WHEN_IDLE", "1", 1);
    const auto root = MakeBenchRoot();
    const size_t entries = WriteBenchMenu(true);
    const std::vector<std::string> editor = {std::string(KB_BUILD_DIR) + "/Kesbay.exe"};
    const std::vector<std::string> bare = {KB_BARE_WINDOW};
    RunOnce(editor, Until::FirstLine);  // warm the caches (and the first start's files)
    RunOnce(bare, Until::FirstLine);
    const Pair medians = AlternatingMedians(editor, bare, runs, Until::FirstLine);
    platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("display: %s, %d runs each\n",
                platform && *platform ? platform : (std::string("X ") + std::getenv("DISPLAY")).c_str(), runs);
    std::printf("%-12s %12s %12s %7s %12s\n", "menu", "editor ms", "bare Qt ms", "ratio", "peak KiB");
    std::printf("%-12s %12.2f %12.2f %7.2f %12ld\n", (std::to_string(entries) + " entries").c_str(), medians.first,
                medians.second, medians.first / medians.second, medians.firstPeakKb);
    DropBenchRoot(root);
    return 0;
}
