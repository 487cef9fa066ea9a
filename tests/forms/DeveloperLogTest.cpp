// The developer log: the developer window's log box with its length limit, and the log
// file where the program keeps its own files; both only in the developer edition.
#include <gtest/gtest.h>

#include <string>

#include "engine/Program.h"
#include "forms/FormDebugModel.h"
#include "foundation/Math.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

struct LogBoxCase {
    const char* name;
    std::u16string before;
    std::u16string added;
    int32_t limit;
    std::u16string after;
};
void PrintTo(const LogBoxCase& c, std::ostream* os) { *os << c.name; }

class LogBox : public ::testing::TestWithParam<LogBoxCase> {};

TEST_P(LogBox, AddsALineAndKeepsTheNewestWithinTheLimit) {
    const LogBoxCase& c = GetParam();
    TextBoxState box{c.before, 0, 3};
    AppendToLogBox(box, c.added, c.limit);
    EXPECT_EQ(ToUtf8(box.Text), ToUtf8(c.after));
    EXPECT_EQ(box.SelStart, static_cast<int>(c.after.size())) << "the caret goes to the end";
    EXPECT_EQ(box.SelLength, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogBox,
    ::testing::Values(LogBoxCase{"EmptyBoxStartsWithAnEmptyLine", u"", u"一行目", 100, u"\r\n一行目"},
                      LogBoxCase{"BelowTheLimitEverythingStays", u"\r\na", u"b", 100, u"\r\na\r\nb"},
                      // "\r\nabc\r\ndef\r\ngh" keeps "\ndef\r\ngh": the cut begins inside a line break,
                      // so the line after it goes too.
                      LogBoxCase{"OverTheLimitTheTextStartsAtALineStart", u"\r\nabc\r\ndef", u"gh", 8, u"gh"},
                      LogBoxCase{"OverTheLimitWholeNewerLinesStay", u"\r\nabc\r\ndef", u"gh", 10, u"def\r\ngh"},
                      LogBoxCase{"ReachingTheLimitExactlyCutsToo", u"ab", u"cd", 6, u"cd"},
                      LogBoxCase{"ALineLongerThanTheLimitKeepsItsTail", u"", u"0123456789", 5, u"56789"}),
    [](const auto& info) { return std::string(info.param.name); });

class DeveloperLog : public ::testing::Test {
protected:
    void SetUp() override {
        app::SetProgramFolder(dir_.path());
        app::SetTitle(u"Kestrelbay Vestrum");
    }
    void TearDown() override {
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder({});
        FormDebug::ResetWindowState();
    }
    static fs::path LogFile() { return app::ProgramOutputFolder() / "Debug.Log"; }

    test::TempDir dir_;
};

TEST_F(DeveloperLog, ShowsEveryLineAndWritesTheFileOnlyWhenAsked) {
    WriteDebugLog(u"ファイルにも", true);
    WriteDebugLog(u"画面だけ", false);
    WriteDebugLog(u"また両方", true);
    EXPECT_EQ(ToUtf8(FormDebug::TextCons().Text), ToUtf8(u"\r\nファイルにも\r\n画面だけ\r\nまた両方"));
    EXPECT_EQ(test::ReadBytes(LogFile()), ToAnsi(u"ファイルにも\r\nまた両方\r\n"));
}

// The root override confines the log with everything else; without it the log lies
// beside the program.
TEST_F(DeveloperLog, TheFileLiesUnderTheRootOverrideElseBesideTheProgram) {
    WriteDebugLog(u"根の下", true);
    EXPECT_EQ(test::ReadBytes(test::TestRoot() / "Program" / "Debug.Log"), ToAnsi(u"根の下\r\n"));
    EXPECT_FALSE(fs::exists(dir_.path() / "Debug.Log"));
    {
        test::ScopedEnv noRoot("KESTRELBAY_ROOT", nullptr);
        WriteDebugLog(u"プログラムの横", true);
    }
    EXPECT_EQ(test::ReadBytes(dir_.path() / "Debug.Log"), ToAnsi(u"プログラムの横\r\n"));
}

TEST_F(DeveloperLog, TheNormalEditionLeavesBoxAndFileUntouched) {
    app::SetTitle(u"Kestrelbay");
    WriteDebugLog(u"何も起きない", true);
    EXPECT_TRUE(FormDebug::TextCons().Text.empty());
    EXPECT_FALSE(fs::exists(LogFile()));
}

TEST_F(DeveloperLog, TheBoxHoldsOnlyTheNewestLinesOfALongLog) {
    // 300 numbered lines of 40 characters: about 12600 characters in all.
    auto line = [](int n) {
        std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end()) + std::u16string(40 - digits.size(), u'.');
    };
    for (int n = 1; n <= 300; ++n) WriteDebugLog(line(n), false);

    const std::u16string& text = FormDebug::TextCons().Text;
    EXPECT_LE(text.size(), 8192u);
    EXPECT_GT(text.size(), 8192u - 2 * 42) << "no more than the line cut through and the one after it go";
    // What is left is whole lines, the newest last, in order.
    const size_t lines = (text.size() + 2) / 42;
    ASSERT_EQ((text.size() + 2) % 42, 0u) << ToUtf8(text.substr(0, 50));
    std::u16string expected;
    for (int n = 300 - static_cast<int>(lines) + 1; n <= 300; ++n)
        expected += (expected.empty() ? u"" : u"\r\n") + line(n);
    EXPECT_EQ(ToUtf8(text), ToUtf8(expected));
}

}  // namespace
}  // namespace kb
