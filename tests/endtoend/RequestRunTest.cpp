// A box that a request on the right-click road shows is printed by the console prompt,
// read back by the test's runner, and fails the test with its text unless the test
// expects it, both through the browser stand-in and with the program started directly.
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Prompt.h"
#include "tests/endtoend/ProgramRun.h"
#include "tests/endtoend/RequestRoadFixture.h"
#include "tests/endtoend/RequestRun.h"

namespace kb {
namespace test {
void PrintTo(const PrintedBox& box, std::ostream* os) {
    *os << "[" << box.title << "] " << box.text << " -> " << box.answer;
}
}  // namespace test

namespace {

using test::PrintedBox;

// What the console prompt writes to standard error for `request`.
std::string PrintedByTheConsole(const MessageBoxRequest& request) {
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "stderr";
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
    ConsolePrompt().Show(request);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return test::ReadBytes(file);
}

TEST(PrintedBoxes, ReadBackWhatTheConsolePrintsAndNothingElse) {
    struct Case {
        MessageBoxRequest request;
        PrintedBox read;
    };
    const Case cases[] = {
        {{u"指定された実行ファイル \"/x\" は、存在しません。", u"Kestrelbay", MsgIcon::Exclamation, MsgButtons::OK, 1},
         {"Kestrelbay", "指定された実行ファイル \"/x\" は、存在しません。", "OK"}},
        // Lines of its own in the text, one like a box's first line; the default the second button.
        {{u"一行目\n[x] 二行目\n", u"題 [名]", MsgIcon::Question, MsgButtons::YesNo, 2},
         {"題 [名]", "一行目\n[x] 二行目\n", "No"}},
    };
    std::string errors = "Kestrelbay: cannot load the editor: none\n";
    std::vector<PrintedBox> expected;
    for (const Case& c : cases) {
        errors += PrintedByTheConsole(c.request) + "[not a box]\n";
        expected.push_back(c.read);
    }
    EXPECT_EQ(test::PrintedBoxes(errors), expected) << errors;
}

// The ways a test runs a request.
struct Road {
    const char* name;
    void (*rightClick)(const std::u16string& entryText);
};
void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

const Road kRoads[] = {
    {"ThroughTheStandIn",
     [](const std::u16string& entryText) { test::RightClick(entryText, test::ClickOn("MenuExtDefault", u"")); }},
    {"Directly",
     [](const std::u16string&) {
         test::RunProgram({"/m", "0", "/pu", "http%3A%2F%2Fpage.example%2F", "/e", "MenuExtDefault"});
     }},
};

class BoxOnTheRoad : public test::RequestRoadFixture, public ::testing::WithParamInterface<Road> {
protected:
    // An entry whose browser is not where it says: its request tells so in a box.
    static std::u16string SaveEntryWithAMissingBrowser() {
        MenuEntry& entry = AddFromPreset(u"ブラウザ", u"Firefoxで開く");
        entry.Parameter[0] = u"/firefox.exe";
        Save();
        return entry.Text;
    }
    static constexpr const char16_t* kMissing = u"指定された実行ファイル \"/firefox.exe\" は、存在しません。";
};

TEST_P(BoxOnTheRoad, NobodyExpectedFailsTheTestWithItsText) {
    const std::u16string entryText = SaveEntryWithAMissingBrowser();
    // One failure, the box's: the request went on with the default answer and ended.
    EXPECT_NONFATAL_FAILURE(GetParam().rightClick(entryText),
                            "showed a box no test expected (answered OK):\n[Kestrelbay] " + ToUtf8(kMissing));
}

TEST_P(BoxOnTheRoad, AnExpectedOneIsTaken) {
    const std::u16string entryText = SaveEntryWithAMissingBrowser();
    test::ExpectedBox missing({ToUtf8(kMissing)});
    GetParam().rightClick(entryText);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, BoxOnTheRoad, ::testing::ValuesIn(kRoads), test::CaseName());

// A run that never ends (a box nobody answers, in a run that still had a display) is
// killed at its limit with everything it started, and says what it wrote.
TEST(RunChecked, ARunThatNeverEndsIsKilledWithAllItStarted) {
    test::Outcome run;
    EXPECT_NONFATAL_FAILURE(
        run = test::RunChecked({"sh", "-c", "sleep 60 & echo $! >&2; wait"}, "The run", std::chrono::seconds(1)),
        "The run had not ended after 1 s and was killed with all it started; its standard error:");
    EXPECT_TRUE(run.hung);
    const std::filesystem::path sleeper = "/proc/" + run.errors.substr(0, run.errors.find('\n')) + "/stat";
    // Gone, or dead and not yet reaped.
    auto alive = [&] {
        const std::string stat = test::ReadBytes(sleeper);
        return !stat.empty() && stat.find(") Z ") == std::string::npos;
    };
    for (int i = 0; i < 100 && alive(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(alive()) << sleeper;
}

TEST(ExpectedBox, NeverShownFailsTheTest) {
    const auto expectedInVain = [] { test::ExpectedBox never({"a", "b"}); };
    EXPECT_NONFATAL_FAILURE(expectedInVain(), "No run showed the box expected, holding:\n  a\n  b");
}

}  // namespace
}  // namespace kb
