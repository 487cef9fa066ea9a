// The window program's process ends with its window, even while a name lookup for the
// web view cannot end (without a network one waits for its time-out).
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "tests/endtoend/ProgramRun.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::test {
namespace {

TEST(WindowProgram, EndsWithItsWindowWhileANameLookupHangs) {
    const std::filesystem::path program = std::filesystem::path(KB_BUILD_DIR) / "KesbayWindow.exe";
    TempDir root;
    ScopedEnv rootEnv{"KESTRELBAY_ROOT", root.path().c_str()};
    ScopedEnv platform{"QT_QPA_PLATFORM", "offscreen"};
    ScopedEnv idle{"KESTRELBAY_EXIT_WHEN_IDLE", "1"};  // leaves at the first idle moment
    ScopedEnv blocked{"LD_PRELOAD", KB_BLOCKED_LOOKUP};
    // In a sanitized build the preloaded library comes before the sanitizer's runtime.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions =
        (asan && *asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0";
    ScopedEnv sanitizer{"ASAN_OPTIONS", asanOptions.c_str()};
    const Outcome run = RunProgram({}, program, Display::Kept);
    EXPECT_FALSE(run.hung) << run.errors;
    EXPECT_EQ(run.status, 0) << run.errors;
}

}  // namespace
}  // namespace kb::test
