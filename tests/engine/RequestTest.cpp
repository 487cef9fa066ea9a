#include "engine/Request.h"

#include <gtest/gtest.h>

#include "engine/Program.h"
#include "engine/Project.h"

namespace kb {
namespace {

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
    void TearDown() override {
        ResetProgramState();
        ResetCurrentPreset();
    }
};

TEST_P(RequestInput, FollowsTheEventAndThePrecedence) {
    const auto& c = GetParam();
    ArgEvent = c.event;
    ContextPrecedence = c.precedence;
    ArgSelection = c.selection;
    ArgLink = c.link;
    ArgPageUrl = c.pageUrl;
    std::u16string input = u"unchanged";
    EXPECT_EQ(ChooseRequestInput(input), c.found);
    if (c.found) {
        EXPECT_EQ(input, c.input);
    }
}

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
    std::u16string header;
    std::u16string program;
    std::u16string address;
    std::vector<std::u16string> argv;
    bool carriesPageValue = true;
};

class ProgramArgumentVector : public ::testing::TestWithParam<ArgumentsCase> {
protected:
    void TearDown() override { ResetCurrentPreset(); }
};

TEST_P(ProgramArgumentVector, KeepsThePageValueOneArgument) {
    const auto& c = GetParam();
    UrlHeader = c.header;
    EXPECT_EQ(ProgramArguments(c.program, c.address, c.carriesPageValue), c.argv);
}

INSTANTIATE_TEST_SUITE_P(
    Request, ProgramArgumentVector,
    ::testing::Values(
        ArgumentsCase{"AddressIsOneArgument", u"", u"/usr/bin/tool", u"a b \"c\" -x", {u"/usr/bin/tool", u"a b \"c\" -x"}},
        ArgumentsCase{"NoAddressNoTrailingArgument", u"", u"/usr/bin/tool", u"", {u"/usr/bin/tool"}},
        ArgumentsCase{"QuotedProgramPath", u"", u"\"/opt/my tools/app.exe\"", u"x", {u"/opt/my tools/app.exe", u"x"}},
        ArgumentsCase{"FixedWordsStaySeparate", u"/Launcher /Keyword ", u"/opt/k/Kesbay.exe",
                      u"/Launcher /Keyword --help me", {u"/opt/k/Kesbay.exe", u"/Launcher", u"/Keyword", u"--help me"}},
        ArgumentsCase{"LeadingDashValueStaysOneArgument", u"-h ", u"/usr/bin/tool", u"-h -rf /",
                      {u"/usr/bin/tool", u"-h", u"-rf /"}},
        ArgumentsCase{"BlanksBeforeTheValueOnlyPartIt", u"", u"\"/usr/bin/tool\"", u"  a b \"c\"",
                      {u"/usr/bin/tool", u"a b \"c\""}},
        ArgumentsCase{"OnlyBlanksGiveNoArgument", u"", u"/usr/bin/tool", u"   ", {u"/usr/bin/tool"}},
        ArgumentsCase{"CommaFieldsStayOneArgument", u"", u"\"/opt/dd/DDWIN.exe\"", u",1,標準,G1,a b",
                      {u"/opt/dd/DDWIN.exe", u",1,標準,G1,a b"}},
        ArgumentsCase{"EntrysOwnWordsAreACommandLine", u"", u"/usr/bin/tool", u" -x \"a b\" c",
                      {u"/usr/bin/tool", u"-x", u"a b", u"c"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageDataCase {
    const char* name;
    std::u16string style;
    std::vector<std::u16string> kinds;
    std::vector<std::u16string> defaults;
    std::vector<bool> used;
    int16_t insert;
    std::u16string input;
    bool pageData;
};
void PrintTo(const PageDataCase& c, std::ostream* os) { *os << c.name; }

class PageDataInTheAddress : public ::testing::TestWithParam<PageDataCase> {
protected:
    void TearDown() override { ResetCurrentPreset(); }
};

TEST_P(PageDataInTheAddress, DecidesWhetherTheAddressIsTheUsersCommandLine) {
    const auto& c = GetParam();
    ParamAttribute = StringArray(c.kinds);
    ParamDefault = StringArray(c.defaults);
    MenuEntry entry;
    entry.Style = c.style;
    entry.InsertPosition = c.insert;
    for (size_t k = 0; k < c.used.size(); ++k) entry.FlagUse[k] = c.used[k];
    EXPECT_EQ(PageDataInAddress(entry, c.input), c.pageData);
}

INSTANTIATE_TEST_SUITE_P(
    Request, PageDataInTheAddress,
    ::testing::Values(
        PageDataCase{"PageValueInserted", u"EXE", {u"FileExe", u"Text"}, {u"", u""}, {true, true}, 1, u"a", true},
        PageDataCase{"PlaneTextInserted", u"EXE", {u"FileExe", u"PlaneText"}, {u"", u""}, {true, true}, 1, u"a", true},
        PageDataCase{"EmptyPageValue", u"EXE", {u"FileExe", u"Text"}, {u"", u""}, {true, true}, 1, u"", false},
        PageDataCase{"InsertedNowhere", u"EXE", {u"FileExe", u"Text"}, {u"", u""}, {true, true}, -1, u"a", false},
        PageDataCase{"InsertParameterOff", u"EXE", {u"FileExe", u"Text"}, {u"", u""}, {true, false}, 1, u"a", false},
        PageDataCase{"InsertedIntoTheProgram", u"EXE", {u"FileExe", u"Text"}, {u"", u""}, {true, true}, 0, u"a", false},
        PageDataCase{"PageTitle", u"EXE", {u"FileExe", u"Fix"}, {u"", u"{Title}"}, {true, true}, -1, u"a", true},
        PageDataCase{"PageTitleOff", u"EXE", {u"FileExe", u"Fix"}, {u"", u"{Title}"}, {true, false}, -1, u"a", false},
        PageDataCase{"WebAddressInABrowser", u"URL", {u"Text"}, {u""}, {true}, -1, u"a", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
