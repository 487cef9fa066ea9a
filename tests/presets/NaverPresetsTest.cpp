// The six NAVER searches: one sheet shape shared with six cells of its own per vertical,
// the web search's three choice lists, and the addresses new entries build.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"
#include "engine/Project.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

constexpr std::u16string_view kGroup = u"NAVER";
constexpr std::u16string_view kSearchSite = u"http://search.naver.jp";

// One row per NAVER vertical: its preset procedure, sheet size, head cells and parameter count.
// The name field is used only to print and name test cases.
struct Vertical {
    const char* name;
    std::u16string_view title;
    StringArray (*procedure)();
    std::u16string_view id;
    int rows;
    int width;
    std::u16string_view top;
    std::u16string_view header;
    std::u16string_view menuText;
    std::u16string_view keywordSubName;
    int parameters;
};
// Lets gtest print a Vertical as its short name instead of raw bytes.
void PrintTo(const Vertical& v, std::ostream* os) { *os << v.name; }

constexpr Vertical kSummary{"Summary",
                            u"まとめ検索",
                            Preset_Naver_SearchSummary,
                            u"Naver_SearchSummary",
                            33,
                            17,
                            u"http://matome.naver.jp/",
                            u"http://search.naver.jp/matome",
                            u"NAVERまとめ検索",
                            u"すべて含む",
                            1};
// The web search alone has an empty keyword sub-name and four parameters, the keyword plus three
// choice lists.
constexpr Vertical kWeb{"Web",
                        u"ウェブ検索",
                        Preset_Naver_SearchWeb,
                        u"Naver_SearchWeb",
                        22,
                        17,
                        u"http://web.naver.jp/web",
                        u"http://search.naver.jp/web",
                        u"NAVERウェブ検索",
                        u"",
                        4};
constexpr Vertical kBbs{"BBS",
                        u"クチコミ検索",
                        Preset_Naver_SearchBBS,
                        u"Naver_SearchBBS",
                        33,
                        17,
                        u"http://bbs.naver.jp/bbs",
                        u"http://search.naver.jp/bbs",
                        u"NAVERクチコミ検索",
                        u"すべて含む",
                        1};
constexpr Vertical kBlog{"Blog",
                         u"ブログ検索",
                         Preset_Naver_SearchBlog,
                         u"Naver_SearchBlog",
                         33,
                         17,
                         u"http://blog.naver.jp/blog",
                         u"http://search.naver.jp/blog",
                         u"NAVERブログ検索",
                         u"すべて含む",
                         1};
constexpr Vertical kImage{"Image",
                          u"画像検索",
                          Preset_Naver_SearchImage,
                          u"Naver_SearchImage",
                          33,
                          17,
                          u"http://image.naver.jp/image",
                          u"http://search.naver.jp/image",
                          u"NAVER画像検索",
                          u"すべて含む",
                          1};
// The unified search has the largest sheet and the only 16-column width.
constexpr Vertical kUnified{"Unified",
                            u"統合検索",
                            Preset_Naver_Search,
                            u"Naver_Search",
                            44,
                            16,
                            u"http://www.naver.jp/",
                            u"http://search.naver.jp/search",
                            u"NAVER統合検索",
                            u"",
                            1};

class NaverSheet : public test::PresetTestWithParam<Vertical> {};

TEST_P(NaverSheet, HoldsTheFamilyCellsAndItsOwnSix) {
    const Vertical& v = GetParam();
    // The procedure's lines must number v.rows, each of width v.width.
    test::ExpectLinesOfWidth(v.procedure(), v.rows, v.width);
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, v.title, notFound);
    ASSERT_FALSE(notFound);
    // A width of 17 is kept rather than trimmed to 16.
    ASSERT_EQ(sheet.Columns(), v.width) << "an odd width is kept";
    ASSERT_EQ(sheet.Rows(), v.rows);
    // The width test sits in the loop condition, so the 16-column unified sheet skips this check
    // entirely.
    for (int r = 0; r < v.rows && v.width == 17; ++r) EXPECT_EQ(sheet(16, r), u"") << "r" << r << " c16";

    test::ExpectSheetHead(sheet, {std::u16string(v.title) + u".txt", u"NAVER", v.title, v.id, u"0.03", v.top, v.header,
                                  u"", u"http://ja.wikipedia.org/wiki/%E3%83%8D%E3%82%A4%E3%83%90%E3%83%BC", u"UTF-8",
                                  u"No-Encode", v.menuText, u"ーーーー○×ー", u"テキスト>リンク"});

    // The keyword.
    EXPECT_EQ(sheet(2, 11), u"キーワード");
    EXPECT_EQ(sheet(2, 12), v.keywordSubName);
    EXPECT_EQ(sheet(2, 13), u"");
    // The keyword's expression; it is the first parameter, so the built address turns its "&" into
    // "?", as in "/matome?q=abc".
    EXPECT_EQ(sheet(2, 14), u"&q=");
    EXPECT_EQ(sheet(2, 15), u"Text");
    EXPECT_EQ(sheet(3, 15), u"0");
    EXPECT_EQ(sheet(2, 16), u"");
    EXPECT_EQ(sheet(2, 17), u"●");
    // "○" in row 17 marks the keyword as the insert parameter, which gives DefaultInsertPosition 0
    // below.
    EXPECT_EQ(sheet(3, 17), u"○");
    for (int r = 18; r < v.rows; ++r) {
        EXPECT_EQ(sheet(2, r), u"") << "r" << r;
        EXPECT_EQ(sheet(3, r), u"") << "r" << r;
    }
    // Parameters fill column pairs from column 2, so the first free pair starts at 2 + 2n. That is
    // column 4 for one-parameter sheets and column 10 for the web search.
    const int next = 2 + 2 * v.parameters;
    EXPECT_EQ(sheet(next, 11) + sheet(next, 12), u"") << "the parameter list ends here";

    ASSERT_TRUE(LoadPreset(kGroup, v.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, u"NAVER");
    EXPECT_EQ(CurrentPreset.PresetTitle, v.title);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.03f);
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::TextSelect);
    // The entry defaults to text selection only, while the sheet also offers the anchor context.
    EXPECT_EQ(CurrentPreset.OfferedContext, ContextBit::TextSelect | ContextBit::Anchor);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), v.parameters);
    EXPECT_EQ(CurrentPreset.ParamName[0], u"キーワード," + std::u16string(v.keywordSubName));
    // -1 marks the keyword as having no choice list.
    EXPECT_EQ(CurrentPreset.ParamChoiceStart[0], -1);
    for (int k = 0; k < v.parameters; ++k) {
        EXPECT_TRUE(CurrentPreset.ParamInitialUse[k]) << k;
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[k]) << k;
        EXPECT_EQ(CurrentPreset.ParamComment[k], u"") << k;
    }
}

INSTANTIATE_TEST_SUITE_P(, NaverSheet, ::testing::Values(kSummary, kWeb, kBbs, kBlog, kImage, kUnified),
                         test::CaseName());

// A plain TEST, so the preset it loads is reset by hand at the end.
TEST(NaverWebSearch, OffersTargetLanguageAndCountWithoutAnInsertMark) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, kWeb.title, notFound);
    // The three list columns carry "ー" in row 17, so none of them becomes the insert parameter.
    for (int c : {5, 7, 9}) EXPECT_EQ(sheet(c, 17), u"ー") << "c" << c;

    LoadPreset(kGroup, kWeb.title);
    EXPECT_EQ(CurrentPreset.ParamName[1], u"検索対象,");
    EXPECT_EQ(CurrentPreset.ParamName[2], u"言語指定,");
    EXPECT_EQ(CurrentPreset.ParamName[3], u"表示件数,");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(CurrentPreset.ParamAttribute[k], u"Combo");
        EXPECT_EQ(CurrentPreset.ParamDefault[k], u"0");
    }
    EXPECT_EQ(CurrentPreset.ParamExpression[1], u"&o_sa=");
    EXPECT_EQ(CurrentPreset.ParamExpression[2], u"&o_ln=");
    EXPECT_EQ(CurrentPreset.ParamExpression[3], u"&display=");
    EXPECT_EQ(test::ChoicesOf(1), (std::vector<std::u16string>{u"すべて\tall", u"最新ウェブ\trw"}));
    // The first language choice has an empty value, so at row 0 the "&o_ln=" expression is left
    // out of the address.
    EXPECT_EQ(test::ChoicesOf(2), (std::vector<std::u16string>{u"ウェブ全体\t", u"日本語のみ\tja"}));
    EXPECT_EQ(test::ChoicesOf(3), (std::vector<std::u16string>{u"10件\t10", u"2５件\t25", u"50件\t50", u"100件\t100"}))
        << "the second count's 5 is full-width";
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0) << "only ○ marks the insert parameter";
    // Clears the loaded preset so this test leaves no preset behind for later tests.
    ResetCurrentPreset();
}

struct Search {
    const char* name;
    Vertical vertical;
    std::u16string_view page;
    // Only read for the web search; other verticals pass {}.
    std::array<int, 3> choices;   // rows of the web search's three lists
    std::u16string_view address;  // after the search site's host
};
void PrintTo(const Search& s, std::ostream* os) { *os << s.name; }

class NaverAddress : public test::PresetTestWithParam<Search> {};

TEST_P(NaverAddress, IsTheVerticalsSearchWithTheKeyword) {
    const Search& s = GetParam();
    // The entry is built from the preset, so its text, group and context come from the sheet.
    MenuEntry entry = test::NewEntryFromPreset(kGroup, s.vertical.title);
    EXPECT_EQ(entry.Text, s.vertical.menuText);
    EXPECT_EQ(entry.Group, kGroup);
    EXPECT_EQ(entry.Context, ContextBit::TextSelect);
    if (s.vertical.parameters == 4) {
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(entry.Parameter[k], u"0") << "a new entry starts at the first row";
            // Writes the choice row as a single digit, for example row 3 of the count list becomes
            // "3", selecting "100".
            entry.Parameter[k] = std::u16string(1, static_cast<char16_t>(u'0' + s.choices[k - 1]));
        }
    }
    EXPECT_EQ(test::AddressFor(entry, s.page), std::u16string(kSearchSite) + std::u16string(s.address));
}

// Blanks become "+" and the katakana is sent as UTF-8 percent escapes. An empty keyword drops
// "?q=" altogether. For the web search, choice rows {1, 1, 3} pick rw, ja and 100. When the
// keyword is empty, the first list value present takes the "?" instead of "&".
INSTANTIATE_TEST_SUITE_P(
    , NaverAddress,
    ::testing::Values(
        Search{"Summary", kSummary, u"abc", {}, u"/matome?q=abc"},
        Search{"SummaryKatakana", kSummary, u"ネイバー", {}, u"/matome?q=%E3%83%8D%E3%82%A4%E3%83%90%E3%83%BC"},
        Search{"SummaryBlank", kSummary, u"a b", {}, u"/matome?q=a+b"},
        Search{"SummaryEmptyInput", kSummary, u"", {}, u"/matome"}, Search{"BBS", kBbs, u"abc", {}, u"/bbs?q=abc"},
        Search{"Blog", kBlog, u"abc", {}, u"/blog?q=abc"}, Search{"Image", kImage, u"abc", {}, u"/image?q=abc"},
        Search{"Unified", kUnified, u"abc", {}, u"/search?q=abc"},
        Search{"WebDefaults", kWeb, u"abc", {0, 0, 0}, u"/web?q=abc&o_sa=all&display=10"},
        Search{"WebLatestJapanese100", kWeb, u"abc", {1, 1, 3}, u"/web?q=abc&o_sa=rw&o_ln=ja&display=100"},
        Search{"WebTwentyFive", kWeb, u"abc", {0, 0, 1}, u"/web?q=abc&o_sa=all&display=25"},
        Search{"WebEmptyInputFirstChoiceTakesTheQuestionMark", kWeb, u"", {0, 0, 0}, u"/web?o_sa=all&display=10"}),
    test::CaseName());

}  // namespace
}  // namespace kb
