// The Google presets that search the web (on the Japanese and the .com site), search for
// pages linking to or like an address, and add a page to the bookmarks: their sheets,
// the panel's choice lists row for row, and the addresses a new entry builds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "platform/CodePage.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

using Choices = std::vector<std::pair<std::u16string, std::u16string>>;  // (display, value)

const std::u16string kJapanSite = u"http://www.google.co.jp";
const std::u16string kComSite = u"http://www.google.com";
const std::u16string kGuide = u"http://ja.wikipedia.org/wiki/Google";

// Reads a Google preset's raw grid by title without loading it; the tests index the result as
// (column, row).
StringGrid Sheet(std::u16string_view title) { return test::SheetOf(u"Google", title); }

// The current preset's choices of parameter k.
Choices ChoicesOf(int k) { return test::ChoicePairsOf(k); }

// "a b c" -> {prefix + "a", prefix + "b", prefix + "c"}.
std::vector<std::u16string> Prefixed(const char16_t* prefix, std::string_view codes) {
    std::vector<std::u16string> values;
    std::istringstream in{std::string(codes)};
    // The >> operator splits on any run of blanks, so the line breaks between the joined literals
    // below act as one separator. For example, Prefixed(u"lang_", "ja  en") gives {u"lang_ja",
    // u"lang_en"}, and an empty codes string gives an empty vector.
    for (std::string code; in >> code;) values.push_back(prefix + FromUtf8(code));
    return values;
}

// The cells (column, row) in which two sheets of one size differ.
std::set<std::pair<int, int>> DifferingCells(const StringGrid& a, const StringGrid& b) {
    std::set<std::pair<int, int>> cells;
    // These are EXPECT checks, not ASSERT checks, so a size mismatch is reported and the
    // comparison still runs. It covers only the overlapping area given by std::min, so neither
    // grid is indexed past its end.
    EXPECT_EQ(a.Columns(), b.Columns());
    EXPECT_EQ(a.Rows(), b.Rows());
    for (int32_t c = 0; c < std::min(a.Columns(), b.Columns()); ++c)
        for (int32_t r = 0; r < std::min(a.Rows(), b.Rows()); ++r)
            if (a(c, r) != b(c, r)) cells.insert({c, r});
    return cells;
}

// --- the five sheets ------------------------------------------------------------------

struct SheetCase {
    // Printed by PrintTo below, so a failing case shows this short ASCII name rather than the
    // struct's bytes.
    const char* name;
    std::u16string title;
    std::u16string id;
    int rows;
    int columns;
    float version;
    std::u16string top;
    std::u16string header;
    std::u16string settings;
    std::u16string menuText;
    // These are context bit masks as the loader reports them. In every case listed, the offered
    // mask includes all the default bits, for example 0x10 within 0x30 and 0x1 within 0x21.
    int16_t defaultContext;
    int16_t offeredContext;
    std::u16string precedence;
    int parameters;
};
// gtest finds this overload by argument-dependent lookup in the enclosing namespace.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class GoogleSheet : public test::PresetTestWithParam<SheetCase> {};

TEST_P(GoogleSheet, HoldsItsFixedCells) {
    const SheetCase& c = GetParam();
    StringGrid sheet = Sheet(c.title);
    ASSERT_EQ(sheet.Rows(), c.rows);
    ASSERT_EQ(sheet.Columns(), c.columns);
    // The first cell of row 0 holds the sheet's file name, which is the title with ".txt"
    // appended.
    EXPECT_EQ(sheet(0, 0), c.title + u".txt");
    EXPECT_EQ(sheet(10, 0), c.id);
    EXPECT_EQ(sheet(4, 1), u"0") << "sub-version";
    // Choice rows are numbered from 1 starting at row 19, so row r holds r - 18. For the 257-row
    // web search sheet the last row, 256, reads "238", which is the number of regions. For a
    // 34-row sheet it reads "15".
    EXPECT_EQ(sheet(1, c.rows - 1), FromUtf8(std::to_string(c.rows - 19))) << "the last choice row's number";

    // Everything above reads the raw grid. From here on, the checks are on the global
    // CurrentPreset that LoadPreset fills.
    ASSERT_TRUE(LoadPreset(u"Google", c.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, u"Google");
    EXPECT_EQ(CurrentPreset.PresetTitle, c.title);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, c.version);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, c.top);
    EXPECT_EQ(CurrentPreset.UrlHeader, c.header);
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, c.settings);
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, kGuide);
    EXPECT_EQ(CurrentPreset.UrlFooter, u"");
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
    EXPECT_EQ(CurrentPreset.RedirectFooter, u"");
    // Parameters are encoded as UTF-8, which is why the address tests expect kanji as %E6%97%A5
    // and similar. The redirect on the next line stays unencoded.
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.StandardMenuText, c.menuText);
    EXPECT_EQ(CurrentPreset.DefaultContext, c.defaultContext);
    EXPECT_EQ(CurrentPreset.OfferedContext, c.offeredContext);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, c.precedence);
    EXPECT_EQ(CurrentPreset.ParamName.Count(), c.parameters);
    EXPECT_TRUE(IsUrlPreset());
}

// The empty first argument gives the suite no prefix. The two web search sheets are 257 by 30
// because of their long language and region lists, while the two address searches share a 34-by-16
// shape with one parameter.
INSTANTIATE_TEST_SUITE_P(
    , GoogleSheet,
    ::testing::Values(SheetCase{"Search", u"検索", u"Google_Search", 257, 30, 0.02f, kJapanSite + u"/",
                                kJapanSite + u"/search", kJapanSite + u"/advanced_search?hl=ja", u"Google検索", 0x10,
                                0x30, u"テキスト>リンク", 14},
                      SheetCase{"SearchCom", u"検索(com)", u"Google_SearchCom", 257, 30, 0.02f, kComSite + u"/",
                                kComSite + u"/search", kComSite + u"/advanced_search?hl=ja", u"Google検索(Com)", 0x10,
                                0x30, u"テキスト>リンク", 14},
                      SheetCase{"Similar", u"類似ページ検索", u"Google_Similar", 34, 16, 0.02f, kJapanSite + u"/",
                                kJapanSite + u"/search", kJapanSite + u"/advanced_search?hl=ja",
                                u"Google類似ページ検索", 0x31, 0x31, u"", 1},
                      SheetCase{"Links", u"リンクページ検索", u"Google_Links", 34, 16, 0.02f, kJapanSite + u"/",
                                kJapanSite + u"/search", kJapanSite + u"/advanced_search?hl=ja",
                                u"Googleリンクページ検索", 0x31, 0x31, u"", 1},
                      // No settings page: the panel's settings button stays disabled for it.
                      SheetCase{"AddBookmark", u"ブックマーク追加", u"Google_AddBookmark", 32, 16, 0.03f,
                                kComSite + u"/bookmarks/", kComSite + u"/bookmarks/mark", u"",
                                u"Googleブックマークに追加", 0x1, 0x21, u"", 4}),
    test::CaseName());

TEST(GoogleSheets, ComIsAKeyOfItsOwnWrittenExactly) {
    // Each near miss departs from the exact key in one way: a space, full-width brackets, a
    // capital C, a trailing blank or no brackets. None of them may find the .com sheet.
    for (std::u16string_view title : {u"検索 (com)", u"検索（com）", u"検索(Com)", u"検索(com) ", u"検索com"}) {
        // Starts false, so only GetPresetSheet can set it to true.
        bool notFound = false;
        GetPresetSheet(u"Google", title, notFound);
        EXPECT_TRUE(notFound) << ToUtf8(title);
    }
    // The exact title resolves to the .com identifier, not to the Japanese site's sheet.
    EXPECT_EQ(Sheet(u"検索(com)")(10, 0), u"Google_SearchCom");
}

TEST(GoogleSheets, WebSearchSheetsDifferOnlyInTitleSiteAndMenuText) {
    // (column, row): file name, title, identifier, top, header, settings, menu text.
    EXPECT_EQ(DifferingCells(Sheet(u"検索"), Sheet(u"検索(com)")),
              (std::set<std::pair<int, int>>{{0, 0}, {4, 0}, {10, 0}, {11, 1}, {2, 2}, {11, 2}, {2, 7}}));
}

TEST(GoogleSheets, AddressSearchSheetsDifferOnlyInTitleMenuTextCommentAndExpression) {
    StringGrid links = Sheet(u"リンクページ検索"), similar = Sheet(u"類似ページ検索");
    // (2, 13) and (2, 14) hold the single parameter's comment and expression. They are the only
    // cells outside the title rows that set the two sheets apart.
    EXPECT_EQ(DifferingCells(links, similar),
              (std::set<std::pair<int, int>>{{0, 0}, {4, 0}, {10, 0}, {2, 7}, {2, 13}, {2, 14}}));
    EXPECT_EQ(links(2, 13), u"このURLにリンクしているページを検索。");
    EXPECT_EQ(similar(2, 13), u"このURLに類似したページを検索。");
    EXPECT_EQ(links(2, 14), u"&as_lq=");
    EXPECT_EQ(similar(2, 14), u"&as_rq=");
}

// --- parameters -------------------------------------------------------------------------

struct ParamRow {
    std::u16string name;  // name "," sub-name
    // An attribute text such as Text, Combo or Fix, compared as it stands.
    std::u16string kind;
    std::u16string range;
    std::u16string expression;
    std::u16string defaultValue;
    char16_t use;  // u'●' in use and locked, u'○' in use, u'×' off
    std::u16string comment;
};

void ExpectParameters(const std::vector<ParamRow>& rows) {
    // This is an ASSERT, so the loop below never reads rows past their end. Inside this void
    // helper, a failure returns from the helper only.
    ASSERT_EQ(CurrentPreset.ParamName.Count(), static_cast<int32_t>(rows.size()));
    for (int k = 0; k < CurrentPreset.ParamName.Count(); ++k) {
        const ParamRow& row = rows[static_cast<size_t>(k)];
        // Tags every failure inside this iteration with the parameter index.
        SCOPED_TRACE("parameter " + std::to_string(k));
        EXPECT_EQ(CurrentPreset.ParamName[k], row.name);
        EXPECT_EQ(CurrentPreset.ParamAttribute[k], row.kind);
        EXPECT_EQ(CurrentPreset.ParamRange[k], row.range);
        EXPECT_EQ(CurrentPreset.ParamExpression[k], row.expression);
        EXPECT_EQ(CurrentPreset.ParamDefault[k], row.defaultValue);
        // The single use mark decodes into two flags: '×' means off, '○' means on but unlocked,
        // and '●' means on and locked.
        EXPECT_EQ(CurrentPreset.ParamInitialUse[k], row.use != u'×');
        EXPECT_EQ(CurrentPreset.ParamUseLocked[k], row.use == u'●');
        EXPECT_EQ(CurrentPreset.ParamComment[k], row.comment);
    }
}

class GoogleParameters : public test::PresetTest {};

TEST_F(GoogleParameters, WebSearch) {
    // Both sites are checked against one table, since their sheets differ only outside the
    // parameter rows.
    for (std::u16string_view title : {u"検索", u"検索(com)"}) {
        SCOPED_TRACE(ToUtf8(title));
        ASSERT_TRUE(LoadPreset(u"Google", title));
        ExpectParameters({
            {u"検索条件,", u"Text", u"0", u"&as_q=", u"", u'●', u"入力したキーワードを全て含みます。"},
            {u",フレーズ", u"Text", u"0", u"&as_epq=", u"", u'×', u"指定のフレーズを含みます。"},
            {u",いずれか", u"Text", u"0", u"&as_oq=", u"", u'×', u"OR検索用キーワードです。"},
            {u",含めない", u"Text", u"0", u"&as_eq=", u"", u'×', u"ここに指定のキーワードは含めません。"},
            {u"表示件数,", u"Combo", u"", u"&num=", u"3", u'●', u"１ページに表示される件数。"},
            {u"言語,", u"Combo", u"", u"&lr=", u"0", u'○', u"検索の対象にする言語を選択。"},
            {u"地域,", u"Combo", u"", u"&cr=", u"0", u'○', u"対象国を選択。"},
            {u"ファイルタイプ,検索対象", u"Combo", u"", u"&as_ft=", u"0", u'×', u""},
            {u",ファイル形式", u"Combo", u"", u"&as_filetype=", u"0", u'×', u""},
            {u"日付,", u"Combo", u"", u"&as_qdr=", u"0", u'×', u""},
            {u"範囲,", u"Combo", u"", u"&as_occt=", u"0", u'×', u""},
            {u"ドメイン,検索対象", u"Combo", u"", u"&as_dt=", u"0", u'×', u""},
            {u",サイト・ドメイン", u"Text", u"0", u"&as_sitesearch=", u"", u'×',
             u"2ちゃんねる内だけを検索する場合は「2ch.net」と入力します。"},
            {u"利用の権利,", u"Combo", u"", u"&as_rights=", u"0", u'×', u""},
        });
        // Position 0 sends the page input into the first parameter, which the address tests show
        // as as_q=.
        EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
        // These indices are the Text parameters 0 to 3 and 12. They have no choice list, which is
        // marked by a start of -1 and a count of 0.
        for (int k : {0, 1, 2, 3, 12}) {
            EXPECT_EQ(CurrentPreset.ParamChoiceStart[k], -1) << k;
            EXPECT_EQ(CurrentPreset.ParamChoiceCount[k], 0) << k;
        }
    }
}

TEST_F(GoogleParameters, AddressSearches) {
    for (auto [title, comment, expression] :
         {std::tuple{u"リンクページ検索", u"このURLにリンクしているページを検索。", u"&as_lq="},
          std::tuple{u"類似ページ検索", u"このURLに類似したページを検索。", u"&as_rq="}}) {
        SCOPED_TRACE(ToUtf8(title));
        ASSERT_TRUE(LoadPreset(u"Google", title));
        // The parameter name uses full-width letters, and the single parameter is on and locked.
        ExpectParameters({{u"ＵＲＬ,", u"Text", u"0", expression, u"", u'●', comment}});
        EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
        EXPECT_EQ(CurrentPreset.ParamChoiceStart[0], -1);
    }
}

TEST_F(GoogleParameters, AddBookmark) {
    ASSERT_TRUE(LoadPreset(u"Google", u"ブックマーク追加"));
    ExpectParameters({
        {u"処理,", u"Fix", u"", u"&op=", u"edit", u'●', u""},
        {u"出力,", u"Fix", u"", u"&output=", u"output", u'●', u""},
        {u"URL,", u"Text", u"", u"&bkmk=", u"", u'●', u""},
        {u"タイトル,", u"Fix", u"", u"&title=", u"{Title}", u'●', u""},
    });
    // Position 2 is the URL parameter, so the page input becomes bkmk=, as the AddBookmark address
    // cases show.
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(CurrentPreset.ParamChoiceStart[k], -1) << k;
    // None of the four parameters is a list, so the loader never allocates the choice array.
    EXPECT_FALSE(CurrentPreset.ParamChoice.IsAllocated());
}

// --- the web search's choice lists ------------------------------------------------------

class WebSearchChoices : public test::PresetTestWithParam<std::u16string> {
protected:
    // An ASSERT failure in SetUp skips the test body, so no choice test runs against a preset that
    // failed to load.
    void SetUp() override { ASSERT_TRUE(LoadPreset(u"Google", GetParam())); }
};

TEST_P(WebSearchChoices, ShortListsRowForRow) {
    // Whole lists are compared, so a missing, extra or reordered row also fails.
    EXPECT_EQ(ChoicesOf(4), (Choices{{u"10 件ずつ", u"10"},
                                     {u"20 件ずつ", u"20"},
                                     {u"30 件ずつ", u"30"},
                                     {u"50 件ずつ", u"50"},
                                     {u"100 件ずつ", u"100"}}));
    // The file-type inclusion list (7) and the domain inclusion list (11) share these two rows.
    const Choices inclusion{{u"検索の対象にする", u"i"}, {u"検索の対象から除く", u"e"}};
    EXPECT_EQ(ChoicesOf(7), inclusion);
    EXPECT_EQ(ChoicesOf(11), inclusion);
    // The first row's value is empty. The SearchFirstRowsWithoutValues case shows that choosing it
    // adds no piece to the address.
    EXPECT_EQ(ChoicesOf(8), (Choices{{u"すべての形式", u""},
                                     {u"Adobe Acrobat PDF (.pdf)", u"pdf"},
                                     {u"Adobe Postscript (.ps)", u"ps"},
                                     {u"Autodesk DWF (.dwf)", u"dwf"},
                                     {u"Google Earth KML (.kml)", u"kml"},
                                     {u"Google Earth KMZ (.kmz)", u"kmz"},
                                     {u"Microsoft Excel (.xls)", u"xls"},
                                     {u"Microsoft Powerpoint (.ppt)", u"ppt"},
                                     {u"Microsoft Word (.doc)", u"doc"},
                                     {u"Rich Text Format (.rtf)", u"rtf"},
                                     {u"Shockwave Flash (.swf)", u"swf"}}));
    // Full-width digits in the first period, ASCII digits in the months.
    EXPECT_EQ(ChoicesOf(9), (Choices{{u"指定なし", u"all"},
                                     {u"２４時間以内", u"d"},
                                     {u"一週間以内", u"w"},
                                     {u"一月以内", u"m"},
                                     {u"過去2か月", u"m2"},
                                     {u"過去3か月", u"m3"},
                                     {u"過去6か月", u"m6"},
                                     {u"一年以内", u"y"}}));
    EXPECT_EQ(ChoicesOf(10), (Choices{{u"ページ全体", u"any"},
                                      {u"ページのタイトルのみ", u"title"},
                                      {u"ページの本文のみ", u"body"},
                                      {u"ページのURLのみ", u"url"},
                                      {u"ページへのリンク内", u"links"}}));
    // The values keep their '|' and parentheses. The SearchUsageRightsUnencoded case shows they
    // reach the address unescaped.
    EXPECT_EQ(ChoicesOf(13),
              (Choices{{u"ライセンスによるフィルタなし", u""},
                       {u"自由に利用または共有できる",
                        u"(cc_publicdomain|cc_attribute|cc_sharealike|cc_noncommercial|cc_nonderived)"},
                       {u"営利目的を含め自由に利用または共有できる",
                        u"(cc_publicdomain|cc_attribute|cc_sharealike|cc_nonderived).-(cc_noncommercial)"},
                       {u"自由に利用、共有または変更できる",
                        u"(cc_publicdomain|cc_attribute|cc_sharealike|cc_noncommercial).-(cc_nonderived)"},
                       {u"営利目的を含め自由利用、共有、または変更できる",
                        u"(cc_publicdomain|cc_attribute|cc_sharealike).-(cc_noncommercial|cc_nonderived)"}}));
}

TEST_P(WebSearchChoices, Languages) {
    const Choices languages = ChoicesOf(5);
    // 44 rows means one "all languages" row with an empty value, followed by the 43 codes checked
    // below.
    ASSERT_EQ(languages.size(), 44u);
    EXPECT_EQ(languages[0], (std::pair<std::u16string, std::u16string>{u"すべての言語", u""}));
    const std::vector<std::u16string> values =
        Prefixed(u"lang_",
                 "is ar hy it id uk et eo nl ca el hr sv es sk sl sr th cs da de tr no hu tl fi fr bg vi iw be fa "
                 "pl pt lv lt ro ru en ko zh-CN zh-TW ja");
    ASSERT_EQ(values.size(), 43u);
    // Row i holds code i - 1 because row 0 is the empty "all" row. For example, row 43 gives
    // lang_ja, which SearchLanguageAndRegion relies on.
    for (size_t i = 1; i < languages.size(); ++i) EXPECT_EQ(languages[i].second, values[i - 1]) << "row " << i;

    // Spot checks on display names. Rows 41 and 42 end in a bracket rather than 語, so the loop
    // below skips them.
    const std::map<size_t, std::u16string> telling = {{1, u"アイスランド語"},  {25, u"フィリピン語"},
                                                      {30, u"ヘブライ語"},     {41, u"中国語（簡体）"},
                                                      {42, u"中国語（繁体）"}, {43, u"日本語"}};
    for (const auto& [row, shown] : telling) EXPECT_EQ(languages[row].first, shown) << "row " << row;
    for (size_t i = 1; i < languages.size(); ++i)
        if (i != 41 && i != 42) {
            EXPECT_TRUE(languages[i].first.ends_with(u"語")) << "row " << i << " " << ToUtf8(languages[i].first);
        }
}

TEST_P(WebSearchChoices, Regions) {
    const Choices regions = ChoicesOf(6);
    // 239 rows means an empty "all regions" row plus the 238 codes below.
    ASSERT_EQ(regions.size(), 239u);
    EXPECT_EQ(regions[0], (std::pair<std::u16string, std::u16string>{u"すべての地域", u""}));
    const std::vector<std::u16string> values = Prefixed(
        u"country",
        "AF AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BV BR IO VG BN BG BF BI "
        "KH CM CA CV KY CF TD CL CN CX CC CO KM CG CD CK CR HR CU CY CZ DK DJ DM DO EC EG SV GQ ER EE ET FK FO FJ FI "
        "FR GF PF TF GA GM GE DE GH GI GR GL GD GP GU GT GN GW GY HT HM HN HK HU IS IN ID IR IQ IE IL IT CI JM JP JO "
        "KZ KE KI KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ MR MU YT MX FM MD MC MN MS MA MZ MM "
        "NA NR NP NL AN NC NZ NI NE NG NU NF KP MP NO OM PK PW PS PA PG PY PE PH PN PL PT PR QA RE RO RU RW SH KN LC "
        "PM VC WS SM ST SA SN YU SC SL SG SK SI SB SO ZA GS KR ES LK SD SR SJ SZ SE CH SY TW TJ TZ TH TG TK TO TT TN "
        "TR TM TC TV VI UG UA AE GB US UM UY UZ VU VA VE VN WF EH YE ZM ZW");
    ASSERT_EQ(values.size(), 238u);
    // insert() returns false in .second for a name already present, so two rows with the same
    // display text fail the check.
    std::set<std::u16string> shown;
    for (size_t i = 1; i < regions.size(); ++i) {
        EXPECT_EQ(regions[i].second, values[i - 1]) << "row " << i;
        EXPECT_FALSE(regions[i].first.empty()) << "row " << i;
        EXPECT_TRUE(shown.insert(regions[i].first).second) << "two rows read " << ToUtf8(regions[i].first);
    }
    // The withdrawn codes keep their historical names.
    EXPECT_EQ(regions[1].first, u"アフガニスタン");
    // Row 149 is the one SearchLanguageAndRegion picks to get countryAN.
    EXPECT_EQ(regions[149].first, u"オランダ領アンティル諸島");
    EXPECT_EQ(regions[188].first, u"セルビア・モンテネグロ");
    // Row 238 is the last row, and SearchLastRegion expects it to give countryZW.
    EXPECT_EQ(regions[238].first, u"ジンバブエ");
}

// gtest accepts only ASCII letters, digits and underscores in case names, so the Japanese titles
// are replaced by a name chosen from the index.
INSTANTIATE_TEST_SUITE_P(, WebSearchChoices, ::testing::Values(u"検索", u"検索(com)"),
                         [](const auto& info) { return info.index == 0 ? "Japan" : "Com"; });

TEST(WebSearchSheet, BelowTheLanguagesOnlyTheRegionsAndTheRowNumbers) {
    StringGrid sheet = Sheet(u"検索");
    // Column 12 holds the 43 language names on rows 19 to 61 (61 - 43 + 1 = 19), the same start as
    // the row numbering.
    EXPECT_EQ(sheet(12, 61), u"日本語");
    EXPECT_EQ(sheet(12, 62), u"") << "the language list ends at an empty cell";
    // The 238 regions in columns 14 and 15 fill rows 19 to 256, which is why the sheet has 257
    // rows.
    EXPECT_EQ(sheet(14, 256), u"ジンバブエ") << "the region list runs to the last row";
    EXPECT_EQ(sheet(15, 256), u"countryZW");
    // From row 62 down, only the row number (column 1) and the two region columns may hold text.
    for (int32_t r = 62; r < sheet.Rows(); ++r)
        for (int32_t c = 0; c < sheet.Columns(); ++c)
            if (c != 1 && c != 14 && c != 15) {
                ASSERT_EQ(sheet(c, r), u"") << "r" << r << " c" << c;
            }
}

// --- addresses of new entries -----------------------------------------------------------

struct AddressCase {
    const char* name;
    std::u16string title;
    // Goes into the parameter at the entry's insert position.
    std::u16string page;                         // the page input
    // Replaces {Title} in a Fix parameter's value, as the AddBookmark cases show.
    std::u16string pageTitle;                    // the page's title
    std::vector<test::ParameterChange> changed;  // parameters switched on with a value
    std::u16string address;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

// Inheriting WithParamInterface lets both the TEST_F and the TEST_P below use this fixture. The
// TEST_F never calls GetParam.
class NewGoogleEntry : public test::PresetEntryTest, public ::testing::WithParamInterface<AddressCase> {
protected:
    // The entry a user gets by adding the preset to the menu.
    static MenuEntry Added(const std::u16string& title) { return NewEntry(u"Google", title); }
};

TEST_F(NewGoogleEntry, WebSearchStartsWithTheFourFirstParameters) {
    MenuEntry entry = Added(u"検索");
    EXPECT_EQ(entry.Text, u"Google検索");
    // The preset's default context, 0x10, gives a new entry the text-selection context.
    EXPECT_EQ(entry.Context, ContextBit::TextSelect);
    EXPECT_EQ(entry.InsertPosition, 0);
    // Choice row 3 of the count list is "50", which is why every web search address below carries
    // num=50.
    EXPECT_EQ(entry.Parameter[4], u"3");
    // Exactly the rows marked '●' or '○' in the parameter table start on: 0, 4, 5 and 6.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(entry.FlagUse[k], k == 0 || k == 4 || k == 5 || k == 6) << k;
}

TEST_P(NewGoogleEntry, BuildsTheAddress) {
    const AddressCase& c = GetParam();
    MenuEntry entry = Added(c.title);
    // Changes are applied after the entry is made, so they override the preset's defaults.
    test::Apply(entry, c.changed);
    EXPECT_EQ(test::AddressFor(entry, c.page, c.pageTitle), c.address);
}

// Pieces follow parameter order, and the first piece's '&' becomes '?'. Parameters 5 and 6 start
// on, but their default row 0 has an empty value, so they add nothing. In SearchLanguageAndRegion,
// 4→0 gives num=10, 5→43 gives lang_ja and 6→149 gives countryAN. An empty page input drops as_q
// entirely.
INSTANTIATE_TEST_SUITE_P(
    , NewGoogleEntry,
    ::testing::Values(
        AddressCase{"Search", u"検索", u"abc", u"", {}, kJapanSite + u"/search?as_q=abc&num=50"},
        AddressCase{"SearchCom", u"検索(com)", u"abc", u"", {}, kComSite + u"/search?as_q=abc&num=50"},
        AddressCase{"SearchWordsInUtf8",
                    u"検索",
                    u"日本 語",
                    u"",
                    {},
                    kJapanSite + u"/search?as_q=%E6%97%A5%E6%9C%AC+%E8%AA%9E&num=50"},
        AddressCase{"SearchNothingSelected", u"検索", u"", u"", {}, kJapanSite + u"/search?num=50"},
        AddressCase{"SearchFirstRowsThatHaveValues",
                    u"検索",
                    u"abc",
                    u"",
                    {{7, true, u"0"}, {9, true, u"0"}, {10, true, u"0"}, {11, true, u"0"}},
                    kJapanSite + u"/search?as_q=abc&num=50&as_ft=i&as_qdr=all&as_occt=any&as_dt=i"},
        AddressCase{"SearchFirstRowsWithoutValues",
                    u"検索",
                    u"abc",
                    u"",
                    {{8, true, u"0"}, {13, true, u"0"}},
                    kJapanSite + u"/search?as_q=abc&num=50"},
        AddressCase{"SearchLanguageAndRegion",
                    u"検索",
                    u"abc",
                    u"",
                    {{4, true, u"0"}, {5, true, u"43"}, {6, true, u"149"}},
                    kJapanSite + u"/search?as_q=abc&num=10&lr=lang_ja&cr=countryAN"},
        AddressCase{"SearchLastRegion",
                    u"検索",
                    u"abc",
                    u"",
                    {{6, true, u"238"}},
                    kJapanSite + u"/search?as_q=abc&num=50&cr=countryZW"},
        AddressCase{"SearchChoiceBeyondTheLanguages",
                    u"検索",
                    u"abc",
                    u"",
                    {{5, true, u"44"}},
                    kJapanSite + u"/search?as_q=abc&num=50"},
        AddressCase{"SearchUsageRightsUnencoded",
                    u"検索",
                    u"abc",
                    u"",
                    {{13, true, u"1"}},
                    kJapanSite + u"/search?as_q=abc&num=50&as_rights=(cc_publicdomain|cc_attribute|cc_sharealike|"
                                 u"cc_noncommercial|cc_nonderived)"},
        AddressCase{"SearchTypedWordsAndSite",
                    u"検索",
                    u"abc",
                    u"",
                    {{1, true, u"a b"},
                     {2, true, u"x OR y"},
                     {3, true, u"日"},
                     {7, true, u"1"},
                     {8, true, u"1"},
                     {11, true, u"1"},
                     {12, true, u"2ch.net"}},
                    kJapanSite + u"/search?as_q=abc&as_epq=a+b&as_oq=x+OR+y&as_eq=%E6%97%A5&num=50&as_ft=e&"
                                 u"as_filetype=pdf&as_dt=e&as_sitesearch=2ch.net"},
        AddressCase{"SearchPhraseWithoutSelection",
                    u"検索",
                    u"",
                    u"",
                    {{1, true, u"a b"}},
                    kJapanSite + u"/search?as_epq=a+b&num=50"},
        AddressCase{"Links", u"リンクページ検索", u"abc", u"", {}, kJapanSite + u"/search?as_lq=abc"},
        AddressCase{"Similar", u"類似ページ検索", u"abc", u"", {}, kJapanSite + u"/search?as_rq=abc"},
        AddressCase{"LinksPageAddressArrivesWhole",
                    u"リンクページ検索",
                    u"http://example.com/a b?c=1&d",
                    u"",
                    {},
                    kJapanSite + u"/search?as_lq=http%3A%2F%2Fexample.com%2Fa+b%3Fc%3D1%26d"},
        AddressCase{"LinksNothing", u"リンクページ検索", u"", u"", {}, kJapanSite + u"/search"},
        AddressCase{"AddBookmark",
                    u"ブックマーク追加",
                    u"abc",
                    u"xyz",
                    {},
                    kComSite + u"/bookmarks/mark?op=edit&output=output&bkmk=abc&title=xyz"},
        AddressCase{"AddBookmarkNoAddress",
                    u"ブックマーク追加",
                    u"",
                    u"xyz",
                    {},
                    kComSite + u"/bookmarks/mark?op=edit&output=output&title=xyz"},
        AddressCase{"AddBookmarkNoTitle",
                    u"ブックマーク追加",
                    u"abc",
                    u"",
                    {},
                    kComSite + u"/bookmarks/mark?op=edit&output=output&bkmk=abc&title="},
        AddressCase{"AddBookmarkTitleWithBlank",
                    u"ブックマーク追加",
                    u"abc",
                    u"x y",
                    {},
                    kComSite + u"/bookmarks/mark?op=edit&output=output&bkmk=abc&title=x+y"},
        AddressCase{"AddBookmarkJapaneseTitleAndPageAddress",
                    u"ブックマーク追加",
                    u"http://example.com/?q=1",
                    u"題名 & {Title}",
                    {},
                    kComSite + u"/bookmarks/mark?op=edit&output=output&bkmk=http%3A%2F%2Fexample.com%2F%3Fq%3D1&"
                               u"title=%E9%A1%8C%E5%90%8D+%26+%7BTitle%7D"}),
    test::CaseName());

// The editor's panel sends the placeholder itself: it has no page title.
class AllRowsTicked : public FormMain::ParameterPanelView {
public:
    // Holds the last text passed to ShowAddress.
    std::u16string shown;
    // Reports the same check value, 2, for every row, regardless of index.
    int CheckValue(int) const override { return 2; }
    // Row 2 is the URL parameter, matching the preset's DefaultInsertPosition, so the search box
    // text lands in bkmk.
    bool InsertSelected(int k) const override { return k == 2; }
    std::u16string Text(int) const override { return u""; }
    // -1 means no combo row is selected. The bookmark preset has no lists, so nothing reads a
    // choice.
    int ComboIndex(int) const override { return -1; }
    bool ButtonPressed(std::u16string_view) const override { return false; }
    void ShowAddress(const std::u16string& text) override { shown = text; }
};

TEST(GoogleBookmarkPanel, SendsTheTitlePlaceholderUnchanged) {
    AllRowsTicked panel;
    FormMain::SetParameterPanel(&panel);
    // The search box text acts as the page input for the panel's address.
    FormMain::ComboSearch().Text = u"abc";
    // A page title is set so that the expected address shows the panel leaves {Title} in place
    // rather than substituting it.
    ArgTitle = u"xyz";
    LoadPreset(u"Google", u"ブックマーク追加");
    std::u16string program;
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program),
              kComSite + u"/bookmarks/mark?op=edit&output=output&bkmk=abc&title={Title}");
    // The panel, window, program and preset are all global. They are reset here so later tests
    // start from defaults. Nothing above is an ASSERT, so these lines always run.
    FormMain::SetParameterPanel(nullptr);
    FormMain::ResetWindowState();
    ResetProgramState();
    ResetCurrentPreset();
}

}  // namespace
}  // namespace kb
