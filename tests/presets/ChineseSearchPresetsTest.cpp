// The Chinese search engine's three searches: UTF-8 keywords behind the engine's own
// fixed switches, sent straight to the engine.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/Presets.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

using test::Search;

// Every sheet lookup, NewEntry and SearchEntry call in this file passes this group, so the three
// presets differ only by title.
constexpr std::u16string_view kGroup = u"百度";

// One row of expectations per search preset: the first group of fields is checked against the raw
// sheet grid, the rest against CurrentPreset and the new entry.
struct Sheet {
    const char* name;
    std::u16string_view title;
    std::u16string_view id;
    // The expected Rows() of the sheet grid.
    int lines;
    // The expected Columns() of the sheet grid.
    int width;
    float version;
    std::u16string_view host;
    std::u16string_view header;
    std::u16string_view settings;
    std::u16string_view menuText;
    // The expected ParamName.Count() after loading; the Video case expects 2 even though its row
    // 10 numbers up to 6.
    int params;
    int insertAt;
    int ruler;    // the last column the ruler numbers
    int numbers;  // the last parameter number of row 10
};
// gtest prints a failing parameter through PrintTo, so only the case name shows in the failure
// message.
void PrintTo(const Sheet& s, std::ostream* os) { *os << s.name; }

class EngineSheet : public test::PresetEntryTest, public ::testing::WithParamInterface<Sheet> {};

TEST_P(EngineSheet, LoadsWithoutRedirectAndMakesASelectionEntry) {
    const Sheet& s = GetParam();
    bool notFound = true;
    // notFound starts true, so the assertion passes only when GetPresetSheet clears it itself.
    StringGrid sheet = GetPresetSheet(kGroup, s.title, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), s.width);
    EXPECT_EQ(sheet.Rows(), s.lines);
    // The grid is indexed (column, row); column 10 of row 0 holds the preset id.
    EXPECT_EQ(sheet(10, 0), s.id);
    // Row 9 is the ruler, and each column carries its own number. For Web, ruler 19 means column
    // 19 holds "19"; with width 20 there is no column 20, so the check below is skipped.
    EXPECT_EQ(sheet(s.ruler, 9), test::Digits(s.ruler)) << "the ruler runs to its last column";
    // The guard keeps the index inside the grid. Video and Image (ruler 15, width 16) skip it as
    // well.
    if (s.ruler + 1 < s.width) {
        EXPECT_EQ(sheet(s.ruler + 1, 9), u"");
    }
    // Row 10 numbers the parameters in every second column from column 2. Web's 8 sits at column 2
    // + 2*8 = 18, Video's 6 at 14, and Image's 5 at 12.
    EXPECT_EQ(sheet(2 + 2 * s.numbers, 10), test::Digits(s.numbers));
    // Only Image gets this check: 4 + 2*5 = 14 < 16. For Web, 20 is not below 20, and for Video,
    // 16 is not below 16.
    if (4 + 2 * s.numbers < s.width) {
        EXPECT_EQ(sheet(4 + 2 * s.numbers, 10), u"");
    }

    // The checks on CurrentPreset below read it as this call leaves it.
    const MenuEntry entry = NewEntry(kGroup, s.title);
    const std::u16string top = u"http://" + std::u16string(s.host) + u"/";
    EXPECT_EQ(CurrentPreset.PresetGroup, kGroup);
    EXPECT_EQ(CurrentPreset.PresetTitle, s.title);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, s.version);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, top);
    EXPECT_EQ(CurrentPreset.UrlHeader, u"http://" + std::u16string(s.host) + std::u16string(s.header));
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"http://" + std::u16string(s.host) + std::u16string(s.settings));
    // Every one of the three presets shares the same guide address.
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, u"http://ja.wikipedia.org/wiki/%E7%99%BE%E5%BA%A6");
    // With no footer and no redirect parts, the address ends with the last filled parameter and is
    // never wrapped.
    for (auto* empty : {&CurrentPreset.UrlFooter, &CurrentPreset.RedirectHeader, &CurrentPreset.RedirectFooter})
        EXPECT_EQ(*empty, u"");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::TextSelect);
    EXPECT_EQ(CurrentPreset.OfferedContext, ContextBit::TextSelect | ContextBit::Anchor);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
    EXPECT_EQ(CurrentPreset.ParamName.Count(), s.params);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, s.insertAt);
    // Parameter 0 is a Fix: the engine's fixed switch that opens every query, which the ie=utf-8
    // and ct= heads show in the addresses below.
    EXPECT_EQ(CurrentPreset.ParamAttribute[0], u"Fix");

    EXPECT_EQ(entry.Text, s.menuText);
    EXPECT_EQ(entry.Style, u"URL");
    EXPECT_EQ(entry.Context, ContextBit::TextSelect);
    EXPECT_EQ(entry.InsertPosition, s.insertAt);
}

// Web inserts the page value at parameter 1. Image inserts it at 2, so its selection lands after
// two fixed switches.
INSTANTIATE_TEST_SUITE_P(
    , EngineSheet,
    ::testing::Values(Sheet{"Web", u"ウェブ検索", u"Baidu_Search", 24, 20, 0.03f, u"www.baidu.jp", u"/s",
                            u"/search/preferences.html", u"百度ウェブ検索", 9, 1, 19, 8},
                      Sheet{"Video", u"動画検索", u"Baidu_SearchVideo", 24, 16, 0.02f, u"video.baidu.jp", u"/v",
                            u"/preferences.html", u"百度動画検索", 2, 1, 15, 6},
                      Sheet{"Image", u"画像検索", u"Baidu_SearchImage", 26, 16, 0.02f, u"image.baidu.jp", u"/i",
                            u"/search/preferences.html", u"百度画像検索", 6, 2, 15, 5}),
    test::CaseName());

// A fixture for facts that hold for one preset only.
class EngineSheetParticulars : public test::PresetEntryTest {};

TEST_F(EngineSheetParticulars, VideoNumbersMoreParametersThanItHas) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, u"動画検索", notFound);
    // 2 + 2*6 = 14, so the parameter numbering reaches 6 although the preset loads only 2
    // parameters.
    EXPECT_EQ(sheet(14, 10), u"6");
    EXPECT_EQ(sheet(15, 9), u"15");
    // Every cell from row 11 down, in columns 6 to 15, is empty, so the numbered columns beyond
    // the second parameter carry no data.
    for (int row = 11; row < sheet.Rows(); ++row)
        for (int column = 6; column < 16; ++column) EXPECT_EQ(sheet(column, row), u"") << row << " " << column;
    LoadPreset(kGroup, u"動画検索");
    // The fixed parameter carries placeholder text for both its name and its comment.
    EXPECT_EQ(CurrentPreset.ParamName[0], u"？,");
    EXPECT_EQ(CurrentPreset.ParamComment[0], u"？");
}

// Before the comma is the main label and after it the sub-label. An empty main label, as in
// ",並び順も一致", files the row under the label above it.
TEST_F(EngineSheetParticulars, WebSearchGroupsItsRowsUnderTwoMainLabels) {
    LoadPreset(kGroup, u"ウェブ検索");
    EXPECT_EQ(CurrentPreset.ParamName[1], u"検索結果,全てを含む");
    EXPECT_EQ(CurrentPreset.ParamName[2], u",並び順も一致");
    EXPECT_EQ(CurrentPreset.ParamName[4], u",除外ワード");
    EXPECT_EQ(CurrentPreset.ParamName[5], u"検索対象の,期間");
    EXPECT_EQ(CurrentPreset.ParamName[8], u",ドメイン");
    EXPECT_EQ(CurrentPreset.ParamComment[0], u"ＩＥの文字コード");
    // Choices sit in one flat list as "label\tvalue". ParamChoiceStart[5] is where parameter 5's
    // run begins, and +3 picks its fourth entry, value 30: the lm=30 every default Web address
    // carries.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[5] + 3], u"1ヶ月以内\t30");
    // The first choice of parameter 6 has an empty value, so leaving it selected adds nothing to
    // the address.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[6]], u"全てのウェブとファイル\t");
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[6], 6);
    // Parameter 2 starts unused. The WebPhraseBlankBecomesPlus case turns it on to get q2.
    EXPECT_FALSE(CurrentPreset.ParamInitialUse[2]);
    EXPECT_TRUE(CurrentPreset.ParamInitialUse[6]);
    // Parameter 6 starts in use but is not locked, so an entry may switch it off.
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[6]);
}

TEST_F(EngineSheetParticulars, ImageSearchKeepsItsStoredTooltips) {
    LoadPreset(kGroup, u"画像検索");
    EXPECT_EQ(CurrentPreset.ParamComment[3], u"指定のフレーズを含みます。");
    EXPECT_EQ(CurrentPreset.ParamComment[4], u"OR検索です。");
    EXPECT_EQ(CurrentPreset.ParamComment[5], u"ここに指定のキーワードは含めません。");
    // The range "0" goes with eight choices. The default address carries z=0, while
    // ImageLargestWallpaper's value "7" gives z=8.
    EXPECT_EQ(CurrentPreset.ParamRange[3], u"0");
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[3], 8);
    // The first choice of parameter 4 has value -1, which is the lm=-1 at the end of both Image
    // addresses.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[4]], u"全て\t-1");
}

class EngineAddress : public test::SearchTest {};

TEST_P(EngineAddress, OpensTheQueryWithTheFixedSwitches) {
    const Search& s = GetParam();
    const test::Built built = test::BuildRequest(SearchEntry(kGroup), s.page);
    EXPECT_EQ(built.address, s.expected);
    // A URL preset starts no program, so only the address is filled.
    EXPECT_EQ(built.program, u"");
}

// The common head of every Web address: the host from the Web sheet plus its "/s" header.
const std::u16string kWeb = u"http://www.baidu.jp/s";

INSTANTIATE_TEST_SUITE_P(
    , EngineAddress,
    ::testing::Values(
        Search{"Web", u"ウェブ検索", u"abc", kWeb + u"?ie=utf-8&q1=abc&lm=30"},
        Search{"WebFirstChoicesAddNothingSwitchedOffEither", u"ウェブ検索", u"abc", kWeb + u"?ie=utf-8&q1=abc&lm=30",
               [](MenuEntry& e) { e.FlagUse[6] = e.FlagUse[7] = false; }},
        Search{"WebPdfUrlOnly", u"ウェブ検索", u"abc", kWeb + u"?ie=utf-8&q1=abc&lm=30&ft=pdf&q5=2",
               [](MenuEntry& e) {
                   // Choosing "1" for parameter 6 and "2" for parameter 7 adds ft=pdf&q5=2 after
                   // the period switch.
                   e.Parameter[6] = u"1";
                   e.Parameter[7] = u"2";
               }},
        Search{"WebAnyPeriod", u"ウェブ検索", u"abc", kWeb + u"?ie=utf-8&q1=abc&lm=0",
               [](MenuEntry& e) { e.Parameter[5] = u"0"; }},
        Search{"WebPhraseBlankBecomesPlus", u"ウェブ検索", u"abc", kWeb + u"?ie=utf-8&q1=abc&q2=a+b&lm=30",
               [](MenuEntry& e) {
                   // Switching parameter 2 on adds q2. Under UTF-8 encoding its blank becomes "+",
                   // giving q2=a+b.
                   e.FlagUse[2] = true;
                   e.Parameter[2] = u"a b";
               }},
        Search{"WebEmptyPageValueTheFixStillOpensTheQuery", u"ウェブ検索", u"", kWeb + u"?ie=utf-8&lm=30"},
        Search{"WebKeywordInUtf8", u"ウェブ検索", u"百度", kWeb + u"?ie=utf-8&q1=%E7%99%BE%E5%BA%A6&lm=30"},
        Search{"Video", u"動画検索", u"abc", u"http://video.baidu.jp/v?ct=301989888&word=abc"},
        Search{"VideoKeywordInUtf8", u"動画検索", u"百度",
               u"http://video.baidu.jp/v?ct=301989888&word=%E7%99%BE%E5%BA%A6"},
        Search{"Image", u"画像検索", u"abc", u"http://image.baidu.jp/i?tn=baiduimage&ct=201326592&word=abc&z=0&lm=-1"},
        Search{"ImageLargestWallpaper", u"画像検索", u"abc",
               u"http://image.baidu.jp/i?tn=baiduimage&ct=201326592&word=abc&z=8&lm=-1",
               [](MenuEntry& e) { e.Parameter[3] = u"7"; }}),
    test::CaseName());

}  // namespace
}  // namespace kb
