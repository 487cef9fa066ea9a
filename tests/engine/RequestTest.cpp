/*
 * Checks two request helpers through tables of cases, each named for its row. ChooseRequestInput
 * picks its input from globals: the event, the selection, the link and the page address. It also
 * reads the current preset's precedence string, writes the chosen text into its argument, and
 * returns false when nothing qualifies. ProgramArguments turns a program path, an address and the
 * position where the page value begins into an argument vector.
 */
#include "engine/Request.h"

#include <gtest/gtest.h>

#include "engine/Program.h"
#include "engine/Project.h"

namespace kb {
namespace {

// One row holds the event, the three inputs ChooseRequestInput may pick from and the preset's
// precedence. It also holds whether a choice is expected and the text expected when one is.
struct InputCase {
    const char* name;
    std::u16string event;
    std::u16string precedence;
    std::u16string selection;
    std::u16string link;
    std::u16string pageUrl;
    bool found;
    std::u16string input;
};

class RequestInput : public ::testing::TestWithParam<InputCase> {
protected:
    // The test writes program globals and the current preset, so both are reset after each case
    // and no case sees another's values.
    void TearDown() override {
        ResetProgramState();
        ResetCurrentPreset();
    }
};

TEST_P(RequestInput, FollowsTheEventAndThePrecedence) {
    const auto& c = GetParam();
    ArgEvent = c.event;
    CurrentPreset.ContextPrecedence = c.precedence;
    ArgSelection = c.selection;
    ArgLink = c.link;
    ArgPageUrl = c.pageUrl;
    // A sentinel, so a case that expects an empty input proves the call wrote it rather than left
    // it alone.
    std::u16string input = u"unchanged";
    EXPECT_EQ(ChooseRequestInput(input), c.found);
    // When nothing is found, what the argument holds is not checked.
    if (c.found) {
        EXPECT_EQ(input, c.input);
    }
}

// An event that names a kind of target takes that target's own value, even when it is empty or
// "undefined". MenuExtUnknown follows the precedence and skips empty or "undefined" values;
// without a precedence it tries link, then selection, then page. A precedence whose named values
// are all empty gives no input.
INSTANTIATE_TEST_SUITE_P(
    Request, RequestInput,
    ::testing::Values(
        InputCase{"PageTakesThePageAddress", u"MenuExtDefault", u"", u"s", u"l", u"p", true, u"p"},
        InputCase{"EmptySelectionIsUsedAsItIs", u"MenuExtTextSelect", u"", u"", u"l", u"p", true, u""},
        InputCase{"ImageWithoutALinkGivesUndefined", u"MenuExtImage", u"", u"s", u"undefined", u"p", true,
                  u"undefined"},
        InputCase{"AnchorTakesTheLink", u"MenuExtAnchor", u"", u"s", u"l", u"p", true, u"l"},
        InputCase{"OtherEventTakesThePageAddress", u"MenuExtSomething", u"", u"s", u"l", u"p", true, u"p"},
        InputCase{"NoEventTakesThePageAddress", u"", u"", u"s", u"l", u"", true, u""},
        InputCase{"UnknownWithoutPrecedencePrefersTheLink", u"MenuExtUnknown", u"", u"s", u"l", u"p", true, u"l"},
        InputCase{"UnknownWithoutPrecedenceThenSelection", u"MenuExtUnknown", u"", u"s", u"undefined", u"p", true,
                  u"s"},
        InputCase{"UnknownWithoutPrecedenceFallsToThePage", u"MenuExtUnknown", u"", u"", u"", u"", true, u""},
        InputCase{"PrecedenceInOrder", u"MenuExtUnknown", u"リンク>テキスト", u"s", u"l", u"p", true, u"l"},
        InputCase{"PrecedenceSkipsEmptyValues", u"MenuExtUnknown", u"テキスト>リンク", u"", u"l", u"p", true, u"l"},
        InputCase{"PrecedenceOtherNamesTakeThePage", u"MenuExtUnknown", u"テキスト>通常", u"", u"l", u"p", true, u"p"},
        InputCase{"PrecedenceWithNothingGivesNoInput", u"MenuExtUnknown", u"テキスト>リンク", u"", u"undefined", u"p",
                  false, u""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ArgumentsCase {
    const char* name;
    size_t valueAt;  // where the page value begins in the address
    std::u16string program;
    std::u16string address;
    std::vector<std::u16string> argv;
};

// Makes failure messages show the case name.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class ProgramArgumentVector : public ::testing::TestWithParam<ArgumentsCase> {};

// Whole vectors are compared, so these cases also pin that an empty or all-blank address adds no
// argument after the program.
TEST_P(ProgramArgumentVector, KeepsThePageValueOneArgument) {
    const auto& c = GetParam();
    EXPECT_EQ(ProgramArguments(c.program, c.address, c.valueAt), c.argv);
}

// Words before the value split at blanks. The value stays one argument, with its blanks and
// quotes, together with any text joined to it back to the last blank before valueAt. For "/x 1,2,a
// b,4" with valueAt 8, the last earlier blank is at 2, so the argument is "1,2,a b,4". A position
// past the end splits every word, and quotes group "a b" into one.
INSTANTIATE_TEST_SUITE_P(
    Request, ProgramArgumentVector,
    ::testing::Values(
        ArgumentsCase{
            "AddressIsOneArgument", 0, u"/usr/bin/tool", u"a b \"c\" -x", {u"/usr/bin/tool", u"a b \"c\" -x"}},
        ArgumentsCase{"NoAddressNoTrailingArgument", 0, u"/usr/bin/tool", u"", {u"/usr/bin/tool"}},
        ArgumentsCase{"ProgramFileWithBlanks", 0, u"/opt/my tools/app.exe", u"x", {u"/opt/my tools/app.exe", u"x"}},
        ArgumentsCase{"ProgramFileWithQuotesIsTheProgramAsItIs",
                      0,
                      u"/opt/dir with space/my \"prog\".sh",
                      u"x",
                      {u"/opt/dir with space/my \"prog\".sh", u"x"}},
        ArgumentsCase{"FixedWordsStaySeparate",
                      19,
                      u"/opt/k/Kesbay.exe",
                      u"/Launcher /Keyword --help me",
                      {u"/opt/k/Kesbay.exe", u"/Launcher", u"/Keyword", u"--help me"}},
        ArgumentsCase{
            "LeadingDashValueStaysOneArgument", 3, u"/usr/bin/tool", u"-h -rf /", {u"/usr/bin/tool", u"-h", u"-rf /"}},
        ArgumentsCase{"SwitchesBeforeTheValueStandApart",
                      7,
                      u"/opt/jane/Jane.exe",
                      u" -h -b a b -x",
                      {u"/opt/jane/Jane.exe", u"-h", u"-b", u"a b -x"}},
        ArgumentsCase{"ABlankBeforeTheValueOnlySeparates",
                      1,
                      u"/usr/bin/tool",
                      u" http://x.example/ y",
                      {u"/usr/bin/tool", u"http://x.example/ y"}},
        ArgumentsCase{
            "WithoutPageValueEveryWordStandsApart", 6, u"/usr/bin/tool", u" -h -b", {u"/usr/bin/tool", u"-h", u"-b"}},
        ArgumentsCase{"OwnTextJoinedToTheValueStaysWithIt",
                      8,
                      u"/usr/bin/tool",
                      u"/x 1,2,a b,4",
                      {u"/usr/bin/tool", u"/x", u"1,2,a b,4"}},
        ArgumentsCase{"PositionBeyondTheAddressMeansNoPageValue",
                      99,
                      u"/usr/bin/tool",
                      u"/a /b",
                      {u"/usr/bin/tool", u"/a", u"/b"}},
        ArgumentsCase{
            "BlanksBeforeTheValueOnlyPartIt", 2, u"/usr/bin/tool", u"  a b \"c\"", {u"/usr/bin/tool", u"a b \"c\""}},
        ArgumentsCase{"OnlyBlanksGiveNoArgument", 3, u"/usr/bin/tool", u"   ", {u"/usr/bin/tool"}},
        ArgumentsCase{"CommaFieldsStayOneArgument",
                      9,
                      u"/opt/dd/DDWIN.exe",
                      u",1,標準,G1,a b",
                      {u"/opt/dd/DDWIN.exe", u",1,標準,G1,a b"}},
        ArgumentsCase{"EntrysOwnWordsAreACommandLine",
                      99,
                      u"/usr/bin/tool",
                      u" -x \"a b\" c",
                      {u"/usr/bin/tool", u"-x", u"a b", u"c"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
