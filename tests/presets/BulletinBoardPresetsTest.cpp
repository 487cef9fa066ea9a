// The bulletin board's two presets: its thread-title search, and handing the page to a
// board browser with the switches the user ticked.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/Presets.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

constexpr std::u16string_view kGroup = u"２ちゃんねる";
constexpr std::u16string_view kSearch = u"スレタイ検索";
constexpr std::u16string_view kBrowser = u"２ちゃんねるブラウザで開く";
// This is both the site top and the URL header, so each expected search address below is this text
// followed by the query.
constexpr std::u16string_view kFind = u"http://find.2ch.net/";

class BoardPreset : public test::PresetEntryTest {};

TEST_F(BoardPreset, ThreadSearchSheetAndNewEntry) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, kSearch, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), 16);
    EXPECT_EQ(sheet.Rows(), 21);
    EXPECT_EQ(sheet(10, 0), u"2ch_SearchThread");

    // NewEntry also loads the preset into CurrentPreset, which is what the checks that follow
    // read.
    const MenuEntry entry = NewEntry(kGroup, kSearch);
    EXPECT_EQ(CurrentPreset.PresetGroup, kGroup);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.03f);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, kFind);
    EXPECT_EQ(CurrentPreset.UrlHeader, kFind);
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"");
    EXPECT_EQ(CurrentPreset.SiteGuideUrl,
              u"http://ja.wikipedia.org/wiki/2%E3%81%A1%E3%82%83%E3%82%93%E3%81%AD%E3%82%8B");
    // The search word is encoded as EUC-JP, as the kanji case below shows with its percent-escaped
    // bytes.
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::Euc);
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::TextSelect);
    EXPECT_EQ(CurrentPreset.OfferedContext, ContextBit::TextSelect | ContextBit::Anchor);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
    // The thread count may range from 10 to 50, and a new entry starts at 10.
    EXPECT_EQ(CurrentPreset.ParamRange[1], u"10~50");
    EXPECT_EQ(CurrentPreset.ParamAttribute[2], u"Fix");
    // The board choice has three options. A new entry holds "0", and the pink case below sets "2"
    // to get BBS=bbspink.
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[3], 3);

    EXPECT_EQ(entry.Text, u"２ちゃんねるスレタイ検索");
    EXPECT_EQ(entry.Style, u"URL");
    EXPECT_EQ(entry.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(entry.Context, ContextBit::TextSelect);
    // The search entry goes in at position 0, while the board browser below uses 3.
    EXPECT_EQ(entry.InsertPosition, 0);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(entry.FlagUse[k]) << k;
    EXPECT_EQ(entry.Parameter[0], u"");
    EXPECT_EQ(entry.Parameter[1], u"10");
    EXPECT_EQ(entry.Parameter[2], u"TITLE");
    EXPECT_EQ(entry.Parameter[3], u"0");
}

TEST_F(BoardPreset, BrowserSheetHasNoAddressAndMakesAProgramEntry) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, kBrowser, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), 16);
    EXPECT_EQ(sheet.Rows(), 22);
    EXPECT_EQ(sheet(10, 0), u"2ch_BrowserOpen");
    // Rows 18 to 21 hold nothing beyond their first two columns.
    for (int row = 18; row < 22; ++row)
        for (int column = 2; column < 16; ++column) EXPECT_EQ(sheet(column, row), u"") << row << " " << column;

    const MenuEntry entry = NewEntry(kGroup, kBrowser);
    EXPECT_FALSE(IsUrlPreset());
    EXPECT_EQ(CurrentPreset.UrlHeader, u"");
    EXPECT_EQ(CurrentPreset.SiteTopUrl, u"");
    EXPECT_EQ(CurrentPreset.SiteGuideUrl,
              u"http://ja.wikipedia.org/wiki/"
              u"2%E3%81%A1%E3%82%83%E3%82%93%E3%81%AD%E3%82%8B%E3%83%96%E3%83%A9%E3%82%A6%E3%82%B6");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"");
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::Normal | ContextBit::Image | ContextBit::Anchor);
    EXPECT_EQ(CurrentPreset.OfferedContext, CurrentPreset.DefaultContext);
    EXPECT_EQ(CurrentPreset.ParamRange[0], u"実行ファイル|*.exe");
    EXPECT_EQ(CurrentPreset.ParamName[1], u"フォーカスを,移さない");
    // The single blank separates the page value from whatever comes before it in the argument
    // text.
    EXPECT_EQ(CurrentPreset.ParamExpression[3], u" ");
    EXPECT_TRUE(CurrentPreset.ParamUseLocked[0]);
    // Parameter 3 is the only unlocked one here, so the user may switch the page value off, as in
    // the UrlSwitchedOff case below.
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[3]);

    EXPECT_EQ(entry.Text, u"２ちゃんねるブラウザで開く");
    EXPECT_EQ(entry.Style, u"EXE");
    EXPECT_EQ(entry.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(entry.Context, ContextBit::Normal | ContextBit::Image | ContextBit::Anchor);
    EXPECT_EQ(entry.InsertPosition, 3);
    EXPECT_TRUE(entry.FlagUse[0]);
    // Both switches start off. Their values " -h" and " -b" each carry their own leading blank, so
    // ticking them only appends the text.
    EXPECT_FALSE(entry.FlagUse[1]);
    EXPECT_FALSE(entry.FlagUse[2]);
    EXPECT_TRUE(entry.FlagUse[3]);
    EXPECT_EQ(entry.Parameter[0], u"") << "no program chosen yet";
    EXPECT_EQ(entry.Parameter[1], u" -h");
    EXPECT_EQ(entry.Parameter[2], u" -b");
    EXPECT_EQ(entry.Parameter[3], u"");
}

class ThreadSearchAddress : public test::SearchTest {};

// A URL-style entry, so the program stays empty and the whole result is the address.
TEST_P(ThreadSearchAddress, HoldsTheEucWordCountTypeAndBoards) {
    const test::Search& c = GetParam();
    const test::Built built = test::BuildRequest(SearchEntry(kGroup), c.page);
    EXPECT_EQ(built.address, std::u16string(kFind) + c.expected);
    EXPECT_EQ(built.program, u"");
}

// With an empty page value, STR is left out and COUNT becomes the first query field after "?". The
// pink case changes the count and the board choice on the entry before building.
INSTANTIATE_TEST_SUITE_P(
    , ThreadSearchAddress,
    ::testing::Values(
        test::Search{"Latin", kSearch, u"abc", u"?STR=abc&COUNT=10&TYPE=TITLE&BBS=ALL"},
        test::Search{"KanjiInEucJp", kSearch, u"日本", u"?STR=%C6%FC%CB%DC&COUNT=10&TYPE=TITLE&BBS=ALL"},
        test::Search{"EmptyPageValueTheCountOpensTheQuery", kSearch, u"", u"?COUNT=10&TYPE=TITLE&BBS=ALL"},
        test::Search{"PinkBoardsFiftyThreads", kSearch, u"abc", u"?STR=abc&COUNT=50&TYPE=TITLE&BBS=bbspink",
                     [](MenuEntry& e) {
                         e.Parameter[1] = u"50";
                         e.Parameter[3] = u"2";
                     }}),
    test::CaseName());

// The board browser's argument text and the argument vector it is started with: the
// ticked switches as arguments of their own, the page value always one argument.
struct Start {
    const char* name;
    bool focus;    // " -h"
    bool passive;  // " -b"
    // When true, the page value is appended. Setting it false sends nothing from the page, even if
    // a link is given.
    bool url = true;
    std::u16string_view page;
    std::u16string address;
    std::vector<std::u16string> arguments;  // after the program
};
void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

// The path contains a blank, so it is quoted in the program text but stays one element of the
// argument vector.
constexpr std::u16string_view kJane = u"/opt/jane style/Jane2ch.exe";

class BoardBrowserStart : public test::PresetEntryTest, public ::testing::WithParamInterface<Start> {};

TEST_P(BoardBrowserStart, PutsTheSwitchesBeforeThePageValue) {
    const Start& s = GetParam();
    MenuEntry entry = NewEntry(kGroup, kBrowser);
    entry.Parameter[0] = kJane;
    entry.FlagUse[1] = s.focus;
    entry.FlagUse[2] = s.passive;
    entry.FlagUse[3] = s.url;
    const test::Built built = test::BuildRequest(entry, s.page);
    EXPECT_EQ(built.program, u"\"" + std::u16string(kJane) + u"\"");
    EXPECT_EQ(built.address, s.address);
    // The vector starts with the unquoted program path, followed by the case's expected arguments.
    std::vector<std::u16string> argv = {std::u16string(kJane)};
    argv.insert(argv.end(), s.arguments.begin(), s.arguments.end());
    EXPECT_EQ(built.Arguments(), argv);
}

const std::u16string kLink = u"http://hayabusa.2ch.net/test/read.cgi/news/1/";

// A switched-off URL, or an empty page value with no switches, gives an empty address and no
// arguments. "[&]" becomes "&" only when the page value comes right after the empty header. After
// a switch it passes through untouched.
INSTANTIATE_TEST_SUITE_P(
    , BoardBrowserStart,
    ::testing::Values(
        Start{"NoSwitches", false, false, true, kLink, u" " + kLink, {kLink}},
        Start{"BothSwitches", true, true, true, kLink, u" -h -b " + kLink, {u"-h", u"-b", kLink}},
        Start{"OnlyInactiveThread", false, true, true, kLink, u" -b " + kLink, {u"-b", kLink}},
        // Unlike a Windows command line, blanks in the value do not split it.
        Start{"ValueWithBlanksStaysOneArgument", true, false, true, u"a b -x", u" -h a b -x", {u"-h", u"a b -x"}},
        Start{"UrlSwitchedOffStartsTheProgramAlone", false, false, false, kLink, u"", {}},
        Start{"NoPageValueStartsTheProgramAlone", false, false, true, u"", u"", {}},
        Start{"NoPageValueKeepsTheSwitches", true, true, true, u"", u" -h -b", {u"-h", u"-b"}},
        Start{"BracketedAmpersandMeetsTheEmptyHeader", false, false, true, u"x[&]y", u" x&y", {u"x&y"}},
        Start{"BracketedAmpersandAfterASwitchPasses", true, false, true, u"x[&]y", u" -h x[&]y", {u"-h", u"x[&]y"}}),
    test::CaseName());

// With no program chosen, the program stays empty and the address is still the blank-led argument
// text.
TEST_F(BoardPreset, WithoutAProgramTheArgumentTextIsAllThereIs) {
    MenuEntry entry = NewEntry(kGroup, kBrowser);
    const test::Built built = test::BuildRequest(entry, kLink);
    EXPECT_EQ(built.program, u"");
    EXPECT_EQ(built.address, u" " + kLink);
}

}  // namespace
}  // namespace kb
