/*
 * Checks how the program reads its command line. It looks for a /launcher switch anywhere in any
 * case, notes whether arguments were given at all, and reads the menu number from /m and the page
 * values from /ps, /pu and /pl. Each case sets the text with SetCommandLineText, then
 * ReadLauncherSwitch and ReadRequestValues fill shared program globals. The fixture therefore
 * resets program state on both sides and clears the text. FindCommandSwitch and the version text
 * are checked separately.
 */
#include "engine/CommandLine.h"

#include <gtest/gtest.h>

#include "engine/Main.h"
#include "engine/Program.h"

namespace kb {
namespace {

struct RoleCase {
    const char* name;
    std::u16string line;
    bool launcher;
    bool startedWithArguments;
    int menuNumber;
    std::u16string selection;
    std::u16string pageUrl;
    std::u16string link;
};

class RoleChoice : public ::testing::TestWithParam<RoleCase> {
protected:
    // LauncherMode and the Arg values are shared globals, so each case starts and ends from the
    // reset state.
    void SetUp() override { ResetProgramState(); }
    void TearDown() override {
        ResetProgramState();
        SetCommandLineText(u"");
    }
};

TEST_P(RoleChoice, ReadsTheSwitchesAndTheMenuNumber) {
    const auto& c = GetParam();
    SetCommandLineText(c.line);
    ReadLauncherSwitch();
    EXPECT_EQ(LauncherMode, c.launcher);
    EXPECT_EQ(StartedWithArguments, c.startedWithArguments);
    // -1 comes back when /m is missing, has no value, is not a number or lies out of range. A half
    // rounds to even, so "2.5" gives 2.
    EXPECT_EQ(ReadRequestValues(), c.menuNumber);
    EXPECT_EQ(ArgSelection, c.selection);
    EXPECT_EQ(ArgPageUrl, c.pageUrl);
    EXPECT_EQ(ArgLink, c.link);
}

// A value runs from the switch's blank up to the next blank-led token starting with '/'. Inner
// blanks and quotes stay, and the first of repeated switches counts.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RoleChoice,
    ::testing::Values(
        RoleCase{"EmptyLine", u"", false, false, -1, u"", u"", u""},
        RoleCase{"LauncherAlone", u"/Launcher", true, false, -1, u"", u"", u""},
        RoleCase{"LauncherInAnyCaseAnywhere", u"/keyword x /LAUNCHER", true, false, -1, u"", u"", u""},
        RoleCase{"QuotedLauncher", u"\"/launcher\"", true, false, -1, u"", u"", u""},
        RoleCase{"KeywordIsAnArgument", u"/keyword abc", false, true, -1, u"", u"", u""},
        RoleCase{"MinusOneOpensTheEditor", u"/m -1", false, true, -1, u"", u"", u""},
        RoleCase{"WordIsNotANumber", u"/m x", false, true, -1, u"", u"", u""},
        RoleCase{"TrailingMHasNoValue", u"/ps a /m", false, true, -1, u"a", u"", u""},
        RoleCase{"Request", u"/m 3 /ps abc /pu http://h/ /e MenuExtDefault /pl undefined", false, true, 3, u"abc",
                 u"http://h/", u"undefined"},
        RoleCase{"SwitchCaseIgnored", u"/M 2 /PS x", false, true, 2, u"x", u"", u""},
        RoleCase{"HalvesRoundToEven", u"/m 2.5", false, true, 2, u"", u"", u""},
        RoleCase{"OutOfRangeIsNoNumber", u"/m 70000", false, true, -1, u"", u"", u""},
        RoleCase{"TwoBlanksBeforeASwitchGiveNothing", u"/m 1 /ps  /pl x", false, true, 1, u"", u"", u"x"},
        RoleCase{"BlanksInsideAValueStay", u"/m 1 /ps a  b", false, true, 1, u"a  b", u"", u""},
        RoleCase{"SlashTokenEndsTheValue", u"/m 1 /ps word /usr/bin", false, true, 1, u"word", u"", u""},
        RoleCase{"QuotedRunKeepsItsQuotes", u"/m 1 /ps \"a b\" /pu u", false, true, 1, u"\"a b\"", u"u", u""},
        RoleCase{"UnbalancedQuoteSwallowsTheRest", u"/m 1 /ps \"a /pu u", false, true, 1, u"\"a /pu u", u"", u""},
        RoleCase{"FirstOccurrenceCounts", u"/m 1 /ps one /ps two", false, true, 1, u"one", u"", u""},
        // Scripts send page values percent-encoded: a value can never add a switch.
        RoleCase{"EncodedValueCannotAddASwitch", u"/m 3 /ps a%20%2Fm%203", false, true, 3, u"a /m 3", u"", u""},
        RoleCase{"EncodedLauncherIsText", u"/m 0 /ps %20%2Flauncher", false, true, 0, u" /launcher", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindCommandSwitch, ReturnsTheTokenInItsOwnCase) {
    SetCommandLineText(u"a \"/LauNcher\" b");
    // The token is found regardless of case and returned as written, without its quotes.
    EXPECT_EQ(FindCommandSwitch(u"/launcher"), u"/LauNcher");
    EXPECT_EQ(FindCommandSwitch(u"/other"), u"");
    SetCommandLineText(u"");
    EXPECT_EQ(FindCommandSwitch(u"/launcher"), u"");
}

TEST(GetVersionText, JoinsMinorAndRevisionWithoutASeparator) {
    // Minor and revision are written side by side, so (2, 1, 12) gives "2.112" rather than
    // "2.1.12".
    EXPECT_EQ(VersionText(2, 1, 5), u"2.15");
    EXPECT_EQ(VersionText(2, 1, 12), u"2.112");
    EXPECT_EQ(VersionText(0, 0, 0), u"0.00");
    EXPECT_FALSE(GetVersionText().empty());
}

}  // namespace
}  // namespace kb
