// Times one right-click request the way a script starts it, against a menu of one entry
// and one of 1000 entries (32 top-level, browser mode) with the registry filled to match,
// and compares it with starting a trivial program. Prints the medians of alternating
// runs, their ratio and the request's peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchMenu.h"
#include "bench/ProcessTiming.h"

int main(int argc, char** argv) {
    using namespace kb::bench;
    int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    if (runs < 1) runs = 1;
    const std::string exe = std::string(KB_BUILD_DIR) + "/Kesbay.exe";
    const std::vector<std::string> request = {exe,  "/m",          "0",  "/ps", "%E6%97%A5%E6%9C%AC", "/pu",
                                              "http%3A%2F%2Fh%2F", "/e", "MenuExtTextSelect", "/pl", "undefined",
                                              "/pt", "t"};
    std::printf("%-12s %12s %12s %7s %12s\n", "menu", "request ms", "trivial ms", "ratio", "peak KiB");
    for (bool full : {false, true}) {
        const auto root = MakeBenchRoot();
        const size_t entries = WriteBenchMenu(full);
        RunOnce(request);  // warm the caches
        Pair medians = AlternatingMedians(request, {KB_TRIVIAL}, runs);
        std::printf("%-12s %12.2f %12.2f %7.1f %12ld\n", (std::to_string(entries) + " entries").c_str(), medians.first,
                    medians.second, medians.first / medians.second, medians.firstPeakKb);
        DropBenchRoot(root);
    }
    return 0;
}
