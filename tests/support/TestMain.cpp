// Every test process runs in a throw-away root (KESTRELBAY_ROOT), talks to a test host
// instead of a window (message boxes answered from a script instead of a person), and
// turns "the program ends" into an exception.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "platform/App.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb::test {
namespace {
std::filesystem::path g_root;
std::shared_ptr<TestHost> g_host;
}  // namespace

std::filesystem::path TestRoot() { return g_root; }
ScriptedPrompt& Prompts() { return *g_host->prompt; }
TestHost& Hosts() { return *g_host; }

}  // namespace kb::test

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrelbay-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    kb::test::g_root = pattern;
    setenv("KESTRELBAY_ROOT", pattern.c_str(), 1);

    kb::test::g_host = std::make_shared<kb::test::TestHost>();
    kb::InstallEditorHost(kb::test::g_host);

    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(kb::test::g_root, ec);
    return rc;
}
