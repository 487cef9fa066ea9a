// Yahoo's page translation and its auction, shopping, travel and finance searches: the
// sheets cell by cell, the telling rows of their long lists, and the addresses entries
// made from them build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"
#include "engine/Project.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

using test::ParameterChange;

// Group used to look up every sheet and given to new entries; the sheets' own group cell reads
// "Yahoo", and that is what CurrentPreset.PresetGroup reports after a load.
constexpr std::u16string_view kGroup = u"YAHOO";
// Everything one sheet is expected to hold, shared by all four suites below: head cells as stored
// text, the codes they load as, and the counts the ruler and parameter checks use.
struct Sheet {
    const char* name;
    std::u16string_view title;
    // Returns the sheet's raw lines; ExpectLinesOfWidth checks their count and width before the
    // grid is parsed.
    StringArray (*procedure)();
    std::u16string_view id;
    // File-name cell, the first of the head cells.
    std::u16string_view file;
    int rows;
    int width;
    // Version as the sheet's text, compared as a string rather than a number.
    std::u16string_view version;
    std::u16string_view top;
    std::u16string_view header;
    std::u16string_view settings;
    // Encoding names as written in the sheet; encodingCode and redirectCode are what LoadPreset
    // turns them into.
    std::u16string_view encoding;
    std::u16string_view redirectEncoding;
    UrlEncodingCode encodingCode;
    UrlEncodingCode redirectCode;
    std::u16string_view menuText;
    // Context marks as stored, one character per context.
    std::u16string_view contextMarks;
    std::u16string_view precedence;
    int32_t defaultContext;
    int32_t offeredContext;
    // Parameter count; it also fixes the ruler end 1 + 2 * parameters and the size each ParamTable
    // must have.
    int parameters;
    // Parameter a new entry inserts the page value into by default.
    int16_t insertPosition;
};
void PrintTo(const Sheet& s, std::ostream* os) { *os << s.name; }

// Shorthands for the default and offered contexts that four of the five sheets share.
constexpr int32_t kText = ContextBit::TextSelect;
constexpr int32_t kTextAndLink = ContextBit::TextSelect | ContextBit::Anchor;

// Translation defaults to normal and link contexts and offers text as well; its values go out in
// UTF-8, and its redirect encoding is No-Encode although no redirect header is loaded.
const Sheet kTranslate{"Translate",
                       u"ウェブ翻訳",
                       Preset_Yahoo_Translate,
                       u"Yahoo_Translate",
                       u"ウェブ翻訳.txt",
                       24,
                       26,
                       u"0.03",
                       u"http://honyaku.yahoo.co.jp/url",
                       u"http://honyaku.yahoofs.jp/url_result",
                       u"http://honyaku.yahoo.co.jp/settings",
                       u"UTF-8",
                       u"No-Encode",
                       UrlEncodingCode::Utf8,
                       UrlEncodingCode::NoEncode,
                       u"Yahoo!ウェブ翻訳",
                       u"○ーーー×○ー",
                       u"",
                       ContextBit::Normal | ContextBit::Anchor,
                       ContextBit::Normal | kTextAndLink,
                       3,
                       0};
// Auction: 13 parameters fill the width exactly, columns 2 to 27 in pairs, so the ruler ends at 27
// in the last column and the empty-column check is skipped.
const Sheet kAuction{"Auction",
                     u"ヤフオク!検索",
                     Preset_Yahoo_SearchAuction,
                     u"Yahoo_SearchAuction",
                     u"オークション検索.txt",
                     67,
                     28,
                     u"0.06",
                     u"http://auctions.yahoo.co.jp/",
                     u"http://search.auctions.yahoo.co.jp/search",
                     u"http://auctions.yahoo.co.jp/jp/show/searchoptions",
                     u"EUC",
                     u"EUC",
                     UrlEncodingCode::Euc,
                     UrlEncodingCode::Euc,
                     u"ヤフオク!検索",
                     u"ーーーー○×ー",
                     u"テキスト>リンク",
                     kText,
                     kTextAndLink,
                     13,
                     0};
// Shopping: 19 parameters in 40 columns; the ruler ends at 39, again the last column.
const Sheet kShopping{"Shopping",
                      u"ショッピング検索",
                      Preset_Yahoo_SearchShopping,
                      u"Yahoo_SearchShopping",
                      u"ショッピング検索.txt",
                      40,
                      40,
                      u"0.03",
                      u"http://shopping.yahoo.co.jp/",
                      u"http://shopping.yahoo.co.jp/search",
                      u"http://shopping.yahoo.co.jp/search/option",
                      u"UTF-8",
                      u"Shift-JIS",
                      UrlEncodingCode::Utf8,
                      UrlEncodingCode::ShiftJis,
                      u"Yahoo!ショッピング検索",
                      u"ーーーー○×ー",
                      u"テキスト>リンク",
                      kText,
                      kTextAndLink,
                      19,
                      0};
const Sheet kTravel{"Travel",
                    u"トラベル検索",
                    Preset_Yahoo_SearchTravel,
                    u"Yahoo_SearchTravel",
                    u"トラベル検索.txt",
                    21,
                    16,
                    u"0.03",
                    u"http://travel.yahoo.co.jp/",
                    u"http://search.",
                    u"http://search.travel.yahoo.co.jp/bin/jsearch?tab=3",
                    u"Shift-JIS",
                    u"UTF-8",
                    UrlEncodingCode::ShiftJis,
                    UrlEncodingCode::Utf8,
                    u"Yahoo!トラベル検索",
                    u"ーーーー○×ー",
                    u"テキスト>リンク",
                    kText,
                    kTextAndLink,
                    2,
                    1};
// Finance has no settings address, so its settings cell is empty.
const Sheet kFinance{"Finance",
                     u"ファイナンス検索",
                     Preset_Yahoo_SearchFinance,
                     u"Yahoo_SearchFinance",
                     u"ファイナンス検索.txt",
                     26,
                     16,
                     u"0.03",
                     u"http://quote.yahoo.co.jp/",
                     u"http://quote.yahoo.co.jp/q",
                     u"",
                     u"UTF-8",
                     u"No-Encode",
                     UrlEncodingCode::Utf8,
                     UrlEncodingCode::NoEncode,
                     u"Yahoo!ファイナンス検索",
                     u"ーーーー○×ー",
                     u"テキスト>リンク",
                     kText,
                     kTextAndLink,
                     2,
                     0};

// Runs HoldsItsFixedCells on each of the five sheets.
class YahooSheet : public test::PresetTestWithParam<Sheet> {};

TEST_P(YahooSheet, HoldsItsFixedCells) {
    const Sheet& s = GetParam();
    // The raw lines are checked before GetPresetSheet parses them, so a line of the wrong width
    // fails here first.
    test::ExpectLinesOfWidth(s.procedure(), s.rows, s.width);
    // True until GetPresetSheet reports a hit; the ASSERT below stops on a missing sheet before
    // any cell is read.
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, s.title, notFound);
    ASSERT_FALSE(notFound);
    ASSERT_EQ(sheet.Columns(), s.width);
    ASSERT_EQ(sheet.Rows(), s.rows);
    // The head cells in their stored order; the group cell is "Yahoo" and the guide address is the
    // same for all five.
    test::ExpectSheetHead(sheet, {std::u16string(s.file), u"Yahoo", s.title, s.id, s.version, s.top, s.header,
                                  s.settings, u"http://ja.wikipedia.org/wiki/Yahoo!_JAPAN", s.encoding,
                                  s.redirectEncoding, s.menuText, s.contextMarks, s.precedence});
    // E.g. Travel with 2 parameters: 1 + 2 * 2 = 5, so row 9 of column 5 must read "5" and column
    // 6 be empty; for Auction the ruler's 27 is the last column.
    const int lastRuled = 1 + 2 * s.parameters;
    EXPECT_EQ(sheet(lastRuled, 9), test::Digits(lastRuled)) << "the ruler reaches the last parameter's sub column";
    // Keeps the empty-neighbour check inside the grid when the ruler reaches the last column.
    if (lastRuled + 1 < s.width) {
        EXPECT_EQ(sheet(lastRuled + 1, 9), u"");
    }

    // From here on the checks read CurrentPreset, so a failed load stops the test.
    ASSERT_TRUE(LoadPreset(kGroup, s.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, u"Yahoo") << "the caption shows the sheet's own group";
    EXPECT_EQ(CurrentPreset.PresetTitle, s.title);
    EXPECT_EQ(CurrentPreset.ParamEncoding, s.encodingCode);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, s.redirectCode);
    // No sheet here loads a redirect header, and the YahooAddress cases expect each address
    // exactly as built; the redirect encoding is still loaded from the sheet.
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
    EXPECT_EQ(CurrentPreset.UrlFooter, u"");
    EXPECT_EQ(CurrentPreset.DefaultContext, s.defaultContext);
    EXPECT_EQ(CurrentPreset.OfferedContext, s.offeredContext);
    EXPECT_EQ(CurrentPreset.ParamName.Count(), s.parameters);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, s.insertPosition);
}

INSTANTIATE_TEST_SUITE_P(, YahooSheet, ::testing::Values(kTranslate, kAuction, kShopping, kTravel, kFinance),
                         test::CaseName());

// --- parameters, cell by cell ---------------------------------------------------------

struct Param {
    // A parameter's name, comment, expression, kind, default and use sit in its main column at
    // rows 11, 13, 14, 15, 16 and 17, its sub-name in the main column at row 12, and range and
    // insert in the sub column at rows 15 and 17. The tables below list fields in declaration
    // order, so the comment comes last.
    std::u16string_view name, sub, kind, range, expression, defaultValue, use, insert, comment;
};

// Pairs a sheet with its expected parameter cells; name labels the case.
struct ParamTable {
    const char* name;
    Sheet sheet;
    std::vector<Param> params;
};
void PrintTo(const ParamTable& t, std::ostream* os) { *os << t.name; }

// Reads only the parsed grid and loads no preset, so a plain parameterised test is enough.
class YahooParameters : public ::testing::TestWithParam<ParamTable> {};

TEST_P(YahooParameters, StandInTheirColumnPairs) {
    const ParamTable& t = GetParam();
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, t.sheet.title, notFound);
    // The table length must equal the sheet's parameter count, so a table and its Sheet cannot
    // drift apart unnoticed.
    ASSERT_EQ(static_cast<int>(t.params.size()), t.sheet.parameters);
    for (int k = 0; k < t.sheet.parameters; ++k) {
        const Param& p = t.params[k];
        // Parameter k uses columns 2 + 2k and 3 + 2k: parameter 0 is columns 2 and 3, Auction's
        // parameter 12 columns 26 and 27.
        const int main = 2 + 2 * k, sub = main + 1;
        // Names the parameter in every failure message of this pass.
        SCOPED_TRACE("parameter " + std::to_string(k));
        EXPECT_EQ(sheet(main, 11), p.name);
        EXPECT_EQ(sheet(main, 12), p.sub);
        EXPECT_EQ(sheet(main, 13), p.comment);
        EXPECT_EQ(sheet(main, 14), p.expression);
        EXPECT_EQ(sheet(main, 15), p.kind);
        EXPECT_EQ(sheet(sub, 15), p.range);
        EXPECT_EQ(sheet(main, 16), p.defaultValue);
        EXPECT_EQ(sheet(main, 17), p.use);
        EXPECT_EQ(sheet(sub, 17), p.insert);
    }
}

// Translation: the URL parameter, use ● and insert ○, receives the page value; both lists default
// to row 0.
const std::vector<Param> kTranslateParams = {
    {u"URL", u"", u"Text", u"0", u"&url=", u"", u"●", u"○", u"このURLを翻訳"},
    {u"翻訳方向", u"", u"Combo", u"", u"&eid=", u"0", u"●", u"ー", u""},
    {u"結果表示", u"", u"Combo", u"", u"&both=", u"0", u"●", u"ー", u""},
};

// Auction: later members of a group have an empty name and only a sub-name; parameters marked ×
// stay out of the default address while ● ones go out, as the Auction address case shows.
const std::vector<Param> kAuctionParams = {
    {u"キーワード", u"すべて含む", u"Text", u"0", u"&p=", u"", u"●", u"○", u""},
    {u"", u"少なくとも１つ", u"Text", u"0", u"&orp=", u"", u"●", u"×", u""},
    {u"", u"含めない", u"Text", u"0", u"&norp=", u"", u"●", u"×", u""},
    {u"カテゴリ", u"", u"Combo", u"", u"&auccat=", u"0", u"●", u"ー", u""},
    {u"価格", u"最低", u"Numeric", u"0~99999999", u"&aucminprice=", u"", u"×", u"ー", u""},
    {u"", u"最高", u"Numeric", u"0~99999999", u"&aucmaxprice=", u"", u"×", u"ー", u""},
    {u"希望落札価格", u"最低", u"Numeric", u"0~99999999", u"&aucmin_bidorbuy_price=", u"", u"×", u"ー", u""},
    {u"", u"最高", u"Numeric", u"0~99999999", u"&aucmax_bidorbuy_price=", u"", u"×", u"ー", u""},
    {u"即買価格", u"最低", u"Numeric", u"0~99999999", u"&aucmin_buynow_price=", u"", u"×", u"ー", u""},
    {u"", u"最高", u"Numeric", u"0~99999999", u"&aucmax_buynow_price=", u"", u"×", u"ー", u""},
    {u"出品者の地域", u"", u"Combo", u"", u"&loc_cd=", u"0", u"●", u"ー", u""},
    {u"目立ちアイコン", u"", u"Combo", u"", u"&gift_icon=", u"0", u"●", u"ー", u""},
    {u"並び替え", u"", u"Combo", u"", u"&s1=", u"0", u"×", u"ー", u""},
};

// Shopping: view, marked ○, still goes out by default as "view=list", while cid, X and Y are left
// out because their default rows carry an empty value.
const std::vector<Param> kShoppingParams = {
    {u"キーワード", u"", u"Text", u"0", u"&p=", u"", u"●", u"○", u""},
    {u"カテゴリー", u"", u"Combo", u"", u"&cid=", u"0", u"●", u"ー", u""},
    {u"価格指定", u"最低価格", u"Numeric", u"0~10000000", u"&pf=", u"", u"×", u"ー", u""},
    {u"", u"最高価格", u"Numeric", u"0~10000000", u"&pt=", u"", u"×", u"ー", u""},
    {u"表示順序", u"", u"Combo", u"", u"&X=", u"0", u"○", u"ー", u""},
    {u"表示形式", u"並び", u"Combo", u"", u"&view=", u"0", u"○", u"ー", u""},
    {u"", u"単位", u"Combo", u"", u"&Y=", u"0", u"○", u"ー", u""},
    {u"支払い", u"Y!ウォレット", u"Combo", u"", u"&wl=", u"0", u"×", u"ー",
     u"Yahoo!ウォレットに登録のクレジットカード"},
    {u"", u"クレジット", u"Combo", u"", u"&cd=", u"0", u"×", u"ー", u"クレジットカード"},
    {u"", u"商品代引", u"Combo", u"", u"&db=", u"0", u"×", u"ー", u""},
    {u"", u"銀行振込", u"Combo", u"", u"&bk=", u"0", u"×", u"ー", u""},
    {u"", u"郵便振替", u"Combo", u"", u"&yf=", u"0", u"×", u"ー", u""},
    {u"", u"モバイルSuica", u"Combo", u"", u"&sc=", u"0", u"×", u"ー", u""},
    {u"", u"ペイジー", u"Combo", u"", u"&bw=", u"0", u"×", u"ー", u""},
    {u"", u"コンビニ", u"Combo", u"", u"&cb=", u"0", u"×", u"ー", u""},
    {u"対象商品", u"購入可能", u"Combo", u"", u"&uIv=", u"0", u"×", u"ー", u""},
    {u"", u"セール", u"Combo", u"", u"&uSa=", u"0", u"×", u"ー", u""},
    {u"", u"送料無料", u"Combo", u"", u"&delivery1=", u"0", u"×", u"ー", u""},
    {u"", u"送料無料(条)", u"Combo", u"", u"&delivery3=", u"0", u"×", u"ー", u"条件付き送料無料"},
};

// Travel: the target has no expression, so its value follows the header directly, and the
// keyword's "p=" needs no "&" because each target value ends with "?".
const std::vector<Param> kTravelParams = {
    {u"検索対象", u"", u"Combo", u"", u"", u"0", u"●", u"ー", u""},
    {u"キーワード", u"", u"Text", u"", u"p=", u"", u"●", u"○", u""},
};

// Finance: the first pair's "&s=" still comes out as "?s=" after the header, as in the other
// sheets.
const std::vector<Param> kFinanceParams = {
    {u"キーワード", u"", u"Text", u"0", u"&s=", u"", u"●", u"○", u""},
    {u"検索条件", u"", u"Combo", u"", u"&d=", u"0", u"●", u"ー", u""},
};

INSTANTIATE_TEST_SUITE_P(, YahooParameters,
                         ::testing::Values(ParamTable{"Translate", kTranslate, kTranslateParams},
                                           ParamTable{"Auction", kAuction, kAuctionParams},
                                           ParamTable{"Shopping", kShopping, kShoppingParams},
                                           ParamTable{"Travel", kTravel, kTravelParams},
                                           ParamTable{"Finance", kFinance, kFinanceParams}),
                         test::CaseName());

// ParamName joins main and sub with a comma, so a member with only a sub-name starts with "," and
// a name with no sub-name ends with one. As a plain TEST it resets CurrentPreset itself at the
// end.
TEST(YahooParameterNames, GroupMembersKeepAnEmptyMainName) {
    LoadPreset(kGroup, kAuction.title);
    EXPECT_EQ(CurrentPreset.ParamName[1], u",少なくとも１つ");
    EXPECT_EQ(CurrentPreset.ParamName[3], u"カテゴリ,");
    LoadPreset(kGroup, kShopping.title);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 19) << "members with a sub-name alone still count";
    EXPECT_EQ(CurrentPreset.ParamName[18], u",送料無料(条)");
    EXPECT_EQ(CurrentPreset.ParamRange[2], u"0~10000000");
    ResetCurrentPreset();
}

// --- choice lists -----------------------------------------------------------------------

struct Choices {
    // Case label.
    const char* name;
    Sheet sheet;
    // Index of the parameter whose list is read.
    int k;
    // Total rows expected, so a missing row in the middle or at the tail fails the size check.
    int count;
    std::vector<std::pair<int, std::u16string_view>> telling;  // (row, "display" TAB "value")
};
void PrintTo(const Choices& c, std::ostream* os) { *os << c.name; }

class YahooChoices : public test::PresetTestWithParam<Choices> {};

TEST_P(YahooChoices, RunWithoutAHoleToTheirEnd) {
    const Choices& c = GetParam();
    LoadPreset(kGroup, c.sheet.title);
    // Collects parameter k's rows from the loaded preset, each as display text, TAB, value.
    std::vector<std::u16string> choices = test::ChoicesOf(c.k);
    // ASSERT keeps the indexed reads below inside the list.
    ASSERT_EQ(static_cast<int>(choices.size()), c.count);
    for (const auto& [row, choice] : c.telling) EXPECT_EQ(choices[row], choice) << "row " << row;
    // The default holds the row index "0", not that row's value.
    EXPECT_EQ(CurrentPreset.ParamDefault[c.k], u"0") << "the default is the first row";
}

INSTANTIATE_TEST_SUITE_P(
    , YahooChoices,
    ::testing::Values(
        Choices{"TranslateDirection",
                kTranslate,
                1,
                6,
                {{0, u"英⇒日\tCR-EJ"}, {4, u"日⇒中\tCR-JC-CN"}, {5, u"日⇒韓\tCR-JK"}}},
        Choices{"TranslateDisplay", kTranslate, 2, 2, {{0, u"原文と訳文\tT"}, {1, u"訳文のみ\tF"}}},
        Choices{"AuctionCategory",
                kAuction,
                3,
                26,
                {{0, u"すべてのオークション\t0"},
                 {3, u"コンピュータ\t23336"},
                 {12, u"ビューティー、ヘルスケア\t42177"},
                 {21, u"タレントグッズ\t2084032594"},
                 {25, u"チャリティー\t2084217893"}}},
        Choices{"AuctionRegion",
                kAuction,
                10,
                49,
                {{0, u"指定なし\t0"},
                 {13, u"東京都\t13"},
                 {15, u"山梨県\t15"},
                 {16, u"長野県\t16"},
                 {17, u"新潟県\t17"},
                 {18, u"富山県\t18"},
                 {19, u"石川県\t19"},
                 {20, u"福井県\t20"},
                 {47, u"沖縄県\t47"},
                 {48, u"海外\t48"}}},
        Choices{"AuctionIcon", kAuction, 11, 9, {{0, u"指定なし\t0"}, {8, u"産地直送\t8"}}},
        Choices{"AuctionSort",
                kAuction,
                12,
                10,
                {{0, u"価格の安い順\tcbids&o1=a"},
                 {2, u"入札の多い順\tbids&o1=a"},
                 {3, u"入札の少ない順\tbids&o1=d"},
                 {9, u"タイトル降順\titem&o1=d"}}},
        Choices{"ShoppingCategory",
                kShopping,
                1,
                22,
                {{0, u"すべてのカテゴリから\t"},
                 {10, u"キッチン、生活雑貨、日用品\t2508"},
                 {11, u"DIY、工具、文具\t2503"},
                 {15, u"ベビー、キッズ、マタニティ\t2497"},
                 {21, u"本、雑誌、コミック\t10002"}}},
        Choices{"ShoppingSort", kShopping, 4, 4, {{0, u"おすすめ順\t"}, {1, u"売れている順\t4"}, {3, u"高い順\t3"}}},
        Choices{"ShoppingArrangement", kShopping, 5, 2, {{0, u"商品説明つき\tlist"}, {1, u"画像を大きく\tgrid"}}},
        Choices{"ShoppingUnit", kShopping, 6, 2, {{0, u"商品ごと\t"}, {1, u"ストアごと\t1"}}},
        Choices{"ShoppingWalletFilter", kShopping, 7, 2, {{0, u"選択しない\t"}, {1, u"選択する\ton"}}},
        Choices{"ShoppingLastFilter", kShopping, 18, 2, {{0, u"選択しない\t"}, {1, u"選択する\ton"}}},
        Choices{"TravelTarget",
                kTravel,
                0,
                3,
                {{0, u"国内宿泊予約\ttravel.yahoo.co.jp/bin/ksearch?"},
                 {1, u"国内ツアー予約\ttour.travel.yahoo.co.jp/bin/keyword?"},
                 {2, u"国内観光・温泉ガイド\tguide.travel.yahoo.co.jp/bin/tifsearch?"}}},
        Choices{"FinanceView", kFinance, 1, 8, {{0, u"基本情報\tv1"}, {4, u"決算\tv5"}, {7, u"チャート\tc"}}}),
    test::CaseName());

// --- addresses --------------------------------------------------------------------------

struct Address {
    // Case label.
    const char* name;
    // Sheet the entry is made from; also gives the expected menu text.
    Sheet sheet;
    // Page value the address is built for.
    std::u16string_view page;
    // Each change gives a parameter index, a use flag and a value.
    std::vector<ParameterChange> changes;  // to a new entry's parameters
    // Expected address, written out whole with its escapes.
    std::u16string_view address;
};
void PrintTo(const Address& a, std::ostream* os) { *os << a.name; }

class YahooAddress : public test::PresetTestWithParam<Address> {};

// Makes a new entry from the sheet, applies the case's changes to it, then builds the address for
// the page value.
TEST_P(YahooAddress, IsBuiltFromTheEntry) {
    const Address& a = GetParam();
    MenuEntry entry = test::NewEntryFromPreset(kGroup, a.sheet.title);
    // The entry keeps the lookup group "YAHOO", not the sheet's "Yahoo".
    EXPECT_EQ(entry.Group, kGroup);
    EXPECT_EQ(entry.Text, a.sheet.menuText);
    test::Apply(entry, a.changes);
    EXPECT_EQ(test::AddressFor(entry, a.page), a.address);
}

// Pairs come out in parameter order, not in the order of the changes: AuctionNarrowed changes 3,
// 10, 4, 5, 12, yet the address runs auccat, aucminprice, aucmaxprice, loc_cd, gift_icon, s1. A
// combo sends its chosen row's value, so sort row 4 adds two pairs and category row 25 a ten-digit
// value. Switched-on numbers go out even when empty, while a chosen row with an empty value is
// left out. Translation escapes "/", "?", "=" and "&" and adds no scheme; an empty keyword drops
// its pair, so Travel then ends at the target's "?".
INSTANTIATE_TEST_SUITE_P(
    , YahooAddress,
    ::testing::Values(
        Address{"Translate", kTranslate, u"abc", {}, u"http://honyaku.yahoofs.jp/url_result?url=abc&eid=CR-EJ&both=T"},
        Address{"TranslateQueryMarks",
                kTranslate,
                u"a/b?c=d&e",
                {},
                u"http://honyaku.yahoofs.jp/url_result?url=a%2Fb%3Fc%3Dd%26e&eid=CR-EJ&both=T"},
        Address{"TranslatePageAddressWithoutSchemeCompletion",
                kTranslate,
                u"http://x.example/",
                {},
                u"http://honyaku.yahoofs.jp/url_result?url=http%3A%2F%2Fx.example%2F&eid=CR-EJ&both=T"},
        Address{"TranslateSelectedTextIsNotCompleted",
                kTranslate,
                u"x.example",
                {},
                u"http://honyaku.yahoofs.jp/url_result?url=x.example&eid=CR-EJ&both=T"},
        Address{"TranslateJapaneseToChineseOnly",
                kTranslate,
                u"abc",
                {{1, true, u"4"}, {2, true, u"1"}},
                u"http://honyaku.yahoofs.jp/url_result?url=abc&eid=CR-JC-CN&both=F"},
        Address{"Auction",
                kAuction,
                u"abc",
                {},
                u"http://search.auctions.yahoo.co.jp/search?p=abc&auccat=0&loc_cd=0&gift_icon=0"},
        Address{"AuctionEucJp",
                kAuction,
                u"時計",
                {},
                u"http://search.auctions.yahoo.co.jp/search?p=%BB%FE%B7%D7&auccat=0&loc_cd=0&gift_icon=0"},
        Address{"AuctionBlank",
                kAuction,
                u"a b",
                {},
                u"http://search.auctions.yahoo.co.jp/search?p=a+b&auccat=0&loc_cd=0&gift_icon=0"},
        Address{"AuctionEmptySelectionCategoryOpens",
                kAuction,
                u"",
                {},
                u"http://search.auctions.yahoo.co.jp/search?auccat=0&loc_cd=0&gift_icon=0"},
        Address{"AuctionNarrowed",
                kAuction,
                u"abc",
                {{3, true, u"3"}, {10, true, u"13"}, {4, true, u"1000"}, {5, true, u"5000"}, {12, true, u"4"}},
                u"http://search.auctions.yahoo.co.jp/search?p=abc&auccat=23336&aucminprice=1000&aucmaxprice=5000"
                u"&loc_cd=13&gift_icon=0&s1=end&o1=a"},
        Address{"AuctionOtherWordsEncoded",
                kAuction,
                u"abc",
                {{1, true, u"x y"}, {2, true, u"時計"}},
                u"http://search.auctions.yahoo.co.jp/search?p=abc&orp=x+y&norp=%BB%FE%B7%D7&auccat=0&loc_cd=0"
                u"&gift_icon=0"},
        Address{"AuctionTenDigitCategory",
                kAuction,
                u"abc",
                {{3, true, u"25"}},
                u"http://search.auctions.yahoo.co.jp/search?p=abc&auccat=2084217893&loc_cd=0&gift_icon=0"},
        Address{"AuctionPricesSwitchedOnAsEntered",
                kAuction,
                u"abc",
                {{6, true, u"0"}, {7, true, u""}},
                u"http://search.auctions.yahoo.co.jp/search?p=abc&auccat=0&aucmin_bidorbuy_price=0"
                u"&aucmax_bidorbuy_price=&loc_cd=0&gift_icon=0"},
        Address{"Shopping", kShopping, u"abc", {}, u"http://shopping.yahoo.co.jp/search?p=abc&view=list"},
        Address{"ShoppingUtf8",
                kShopping,
                u"日本 茶",
                {},
                u"http://shopping.yahoo.co.jp/search?p=%E6%97%A5%E6%9C%AC+%E8%8C%B6&view=list"},
        Address{
            "ShoppingEmptyInputArrangementOpens", kShopping, u"", {}, u"http://shopping.yahoo.co.jp/search?view=list"},
        Address{"ShoppingChosenRows",
                kShopping,
                u"abc",
                {{1, true, u"11"}, {4, true, u"1"}, {5, true, u"1"}, {6, true, u"1"}},
                u"http://shopping.yahoo.co.jp/search?p=abc&cid=2503&X=4&view=grid&Y=1"},
        Address{"ShoppingPrices",
                kShopping,
                u"abc",
                {{2, true, u"100"}, {3, true, u""}},
                u"http://shopping.yahoo.co.jp/search?p=abc&pf=100&pt=&view=list"},
        Address{"ShoppingFilterChosen",
                kShopping,
                u"abc",
                {{12, true, u"1"}},
                u"http://shopping.yahoo.co.jp/search?p=abc&view=list&sc=on"},
        Address{"ShoppingFilterOnButNotChosen",
                kShopping,
                u"abc",
                {{12, true, u"0"}, {15, true, u"0"}},
                u"http://shopping.yahoo.co.jp/search?p=abc&view=list"},
        Address{"Travel", kTravel, u"abc", {}, u"http://search.travel.yahoo.co.jp/bin/ksearch?p=abc"},
        Address{"TravelTours",
                kTravel,
                u"abc",
                {{0, true, u"1"}},
                u"http://search.tour.travel.yahoo.co.jp/bin/keyword?p=abc"},
        Address{"TravelGuide",
                kTravel,
                u"abc",
                {{0, true, u"2"}},
                u"http://search.guide.travel.yahoo.co.jp/bin/tifsearch?p=abc"},
        Address{"TravelShiftJis",
                kTravel,
                u"日本 茶",
                {},
                u"http://search.travel.yahoo.co.jp/bin/ksearch?p=%93%FA%96%7B+%92%83"},
        Address{"TravelEmptyInputEndsWithTheQuestionMark",
                kTravel,
                u"",
                {},
                u"http://search.travel.yahoo.co.jp/bin/ksearch?"},
        Address{"Finance", kFinance, u"abc", {}, u"http://quote.yahoo.co.jp/q?s=abc&d=v1"},
        Address{"FinanceChart", kFinance, u"6758", {{1, true, u"7"}}, u"http://quote.yahoo.co.jp/q?s=6758&d=c"},
        Address{"FinanceUtf8", kFinance, u"日本", {}, u"http://quote.yahoo.co.jp/q?s=%E6%97%A5%E6%9C%AC&d=v1"},
        Address{"FinanceEmptyInput", kFinance, u"", {}, u"http://quote.yahoo.co.jp/q?d=v1"}),
    test::CaseName());

}  // namespace
}  // namespace kb
