// Every test process runs in a throw-away root (KESTRELBAY_ROOT), where everything it
// writes goes (never beside the program in the build folder), talks to a test host
// instead of a window (message boxes answered from a script instead of a person), and
// turns "the program ends" into an exception. Every test starts from the start-up state
// of the layers its program links (tests/support/CoreState.h), an empty registry store
// and a host with nothing recorded and no answers queued, so the tests run in any order
// and repeated.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "platform/App.h"
#include "platform/Registry.h"
#include "tests/support/CoreState.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb::test {
namespace {
std::filesystem::path g_root;
std::shared_ptr<TestHost> g_host;

class FreshStateForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetCore();
        g_host->ClearRecords();
        // The registry store of the test root, as a new user has it: empty, and with no copy
        // an earlier test's load or save set aside beside it.
        std::error_code ignored;
        std::filesystem::remove_all(registry::RegistryFile(registry::Root::CurrentUser).parent_path(), ignored);
        // Nor anything an earlier test wrote where the program keeps its own files.
        std::filesystem::remove_all(g_root / "Program", ignored);
    }
};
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
    kb::test::PrepareCore();

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new kb::test::FreshStateForEachTest);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(kb::test::g_root, ec);
    return rc;
}
