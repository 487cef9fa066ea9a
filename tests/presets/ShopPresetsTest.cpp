// The shopping presets: the online store's product search (wrapped in the store's
// redirect page), the auction-price site's two searches (their EUC hexadecimal form) and
// the magazine store's search. Their sheets' telling cells, what the loader makes of them,
// and the addresses a new entry made from each builds.
#include <gtest/gtest.h>

#include "catalogue/Presets.h"
#include "engine/Project.h"
#include "foundation/UrlEncode.h"
#include "platform/CodePage.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

using test::ParameterChange;

// A preset's address in the preset tree; the group may differ from the group the loaded sheet
// reports for itself.
struct Preset {
    std::u16string_view group;  // as the preset tree names it
    std::u16string_view title;
};
constexpr Preset kAmazon{u"Amazon", u"商品サーチ"};
constexpr Preset kAuction{u"aucfan", u"オークション検索"};
constexpr Preset kMarketPrice{u"aucfan", u"落札相場検索"};
constexpr Preset kFujisan{u"Fujisan", u"雑誌検索"};

// The result is indexed (column, row), the reverse of the row and column order used in the Cell
// and Shape cases below.
StringGrid SheetOf(const Preset& preset) { return test::SheetOf(preset.group, preset.title); }

// ---- The sheets ------------------------------------------------------------------------

struct Shape {
    const char* name;
    Preset preset;
    std::u16string_view id;
    int rows;
    int columns;
};
// gtest prints a parameter through this overload, so failures show the case name instead of raw
// bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class ShopSheetShape : public ::testing::TestWithParam<Shape> {};

// Checks each sheet's size, id, title, context cells and last choice number against the values
// given in its Shape case.
TEST_P(ShopSheetShape, IsItsKeysSheetOfSixteenCellsPerLine) {
    const Shape& s = GetParam();
    StringGrid sheet = SheetOf(s.preset);
    EXPECT_EQ(sheet.Columns(), s.columns);
    EXPECT_EQ(sheet.Rows(), s.rows);
    // (10, 0) is column 10 of row 0, where the sweep test expects the identifier.
    EXPECT_EQ(sheet(10, 0), s.id);
    // Row 0, column 4 holds the title, the stem of the file name in row 0, column 0.
    EXPECT_EQ(sheet(4, 0), s.preset.title);
    // Text selection offered and on, link offered and off, nothing else offered.
    const std::u16string_view contexts[] = {u"ー通常",  u"ーイメージ", u"ーコントロール", u"ーテーブル", u"○テキスト",
                                            u"×リンク", u"ー謎"};
    // Row 8, columns 2 to 8, in the order of the sweep test's context names.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(sheet(2 + i, 8), contexts[i]);
    EXPECT_EQ(sheet(12, 8), u"テキスト>リンク");
    // The last row's column 1 numbers its choice from row 18 on, so a 36-row sheet must end with
    // "17".
    EXPECT_EQ(sheet(1, s.rows - 1), std::u16string(FromUtf8(std::to_string(s.rows - 19))));
}

// The auction and closing-price sheets both have 42 rows, so each has room for 24 choice rows.
INSTANTIATE_TEST_SUITE_P(, ShopSheetShape,
                         ::testing::Values(Shape{"ProductSearch", kAmazon, u"Amazon_Search", 36, 16},
                                           Shape{"AuctionSearch", kAuction, u"Aucfan_SearchAuction", 42, 16},
                                           Shape{"ClosingPriceSearch", kMarketPrice, u"Aucfan_SearchMarketPrice", 42,
                                                 16},
                                           Shape{"MagazineSearch", kFujisan, u"Fujisan_SearchMagazine", 23, 16}),
                         test::CaseName());

struct Cell {
    const char* name;
    Preset preset;
    int row;
    int column;
    std::u16string_view value;
};
void PrintTo(const Cell& c, std::ostream* os) { *os << c.name; }

class ShopSheetCell : public ::testing::TestWithParam<Cell> {};

TEST_P(ShopSheetCell, HoldsItsText) {
    const Cell& c = GetParam();
    // The case gives row and then column, but the call passes (column, row); so Store_Version
    // reads column 2 of row 1.
    EXPECT_EQ(SheetOf(c.preset)(c.column, c.row), c.value);
}

// Cases cover header, footer, redirect and encoding cells, along with single parameter cells. In
// the parameter area, main column 2 + 2k and sub column 3 + 2k belong to parameter k. For example,
// (32, 8) is choice 14 of parameter 3.
INSTANTIATE_TEST_SUITE_P(
    , ShopSheetCell,
    ::testing::Values(
        Cell{"Store_FileName", kAmazon, 0, 0, u"商品サーチ.txt"}, Cell{"Store_Version", kAmazon, 1, 2, u"0.03"},
        // The top page, written plainly, goes through the redirect page with the tag.
        Cell{"Store_TopPage", kAmazon, 1, 11,
             u"http://www.amazon.co.jp/gp/redirect.html?ie=UTF8&location=http://www.amazon.co.jp/"
             u"&tag=kestrelbay-00&linkCode=ur2&camp=247&creative=1211"},
        Cell{"Store_Header", kAmazon, 2, 2, u"http://www.amazon.co.jp/s/ref=nb_ss_gw"},
        Cell{"Store_SettingsPage", kAmazon, 2, 11, u"http://www.amazon.co.jp/gp/css/homepage.html"},
        Cell{"Store_NoFooter", kAmazon, 3, 2, u""},
        Cell{"Store_GuidePage", kAmazon, 3, 11, u"http://ja.wikipedia.org/wiki/Amazon.co.jp"},
        Cell{"Store_RedirectHeader", kAmazon, 4, 2, u"http://www.amazon.co.jp/gp/redirect.html?ie=UTF8&location="},
        Cell{"Store_RedirectFooter", kAmazon, 5, 2, u"&tag=kestrelbay-00&linkCode=ur2&camp=247&creative=1211"},
        Cell{"Store_ParameterEncoding", kAmazon, 6, 2, u"Shift-JIS"},
        Cell{"Store_RedirectEncoding", kAmazon, 6, 4, u"UTF-8"},
        Cell{"Store_MenuText", kAmazon, 7, 2, u"Amazonで商品サーチ"},
        Cell{"Store_KatakanaDefault", kAmazon, 16, 2, u"%83J%83%5E%83J%83i"},
        Cell{"Store_UrlDefault", kAmazon, 16, 4, u"search-alias%3Daps"},
        Cell{"Store_KeywordsUse", kAmazon, 17, 6, u"○"}, Cell{"Store_NoChoices", kAmazon, 18, 2, u""},

        Cell{"Auction_GroupIsTheDomain", kAuction, 0, 1, u"aucfan.com"},
        Cell{"Auction_SubVersion", kAuction, 1, 4, u"0.04"},
        Cell{"Auction_TopPage", kAuction, 1, 11, u"http://aucfan.com/"},
        Cell{"Auction_Header", kAuction, 2, 2, u"http://aucfan.com/search2/s"},
        Cell{"Auction_SettingsPage", kAuction, 2, 11, u"http://aucfan.com/search"},
        Cell{"Auction_Footer", kAuction, 3, 2, u".html"}, Cell{"Auction_NoGuidePage", kAuction, 3, 11, u""},
        Cell{"Auction_NoRedirect", kAuction, 4, 2, u""},
        Cell{"Auction_ParameterEncoding", kAuction, 6, 2, u"EUC_AucFan"},
        Cell{"Auction_RedirectEncoding", kAuction, 6, 4, u"No-Encode"},
        Cell{"Auction_MenuText", kAuction, 7, 2, u"aucfan.comオークション検索"},
        Cell{"Auction_SiteHasNoExpression", kAuction, 14, 2, u""},
        Cell{"Auction_SortComment", kAuction, 13, 6, u"価格帯を指定します。"},
        Cell{"Auction_PriceRange", kAuction, 15, 11, u"0~10000000"},
        Cell{"Auction_LowestPriceInsertMark", kAuction, 17, 11, u"●"},
        Cell{"Auction_HighestPriceHasNoName", kAuction, 11, 12, u""},
        Cell{"Auction_HighestPriceSubName", kAuction, 12, 12, u"最高価格"},
        Cell{"Auction_CategoryWithTrailingBlank", kAuction, 32, 8, u"ビューティ・健康 "},
        Cell{"Auction_LastCategory", kAuction, 41, 9, u"99"},
        Cell{"Auction_LastRemainingTime", kAuction, 29, 15, u"12h"},
        Cell{"Auction_SortChoice", kAuction, 18, 6, u"残り／終了時間▲"},

        Cell{"ClosingPrice_FileName", kMarketPrice, 0, 0, u"落札相場検索.txt"},
        Cell{"ClosingPrice_SubVersion", kMarketPrice, 1, 4, u"0"},
        Cell{"ClosingPrice_Version", kMarketPrice, 1, 2, u"0.04"},
        Cell{"ClosingPrice_Header", kMarketPrice, 2, 2, u"http://aucfan.com/search1/s"},
        Cell{"ClosingPrice_MenuText", kMarketPrice, 7, 2, u"aucfan.com落札相場検索"},
        Cell{"ClosingPrice_PeriodName", kMarketPrice, 11, 14, u"落札時期"},
        Cell{"ClosingPrice_PeriodNoSubName", kMarketPrice, 12, 14, u""},
        Cell{"ClosingPrice_PeriodExpression", kMarketPrice, 14, 14, u"-t"},
        Cell{"ClosingPrice_PeriodKind", kMarketPrice, 15, 14, u"Fix"},
        Cell{"ClosingPrice_PeriodValue", kMarketPrice, 16, 14, u"l30d"},
        Cell{"ClosingPrice_PeriodUse", kMarketPrice, 17, 14, u"●"},
        Cell{"ClosingPrice_PeriodNoChoices", kMarketPrice, 18, 14, u""},
        Cell{"ClosingPrice_SameCategories", kMarketPrice, 32, 8, u"ビューティ・健康 "},

        Cell{"Magazine_FileName", kFujisan, 0, 0, u"雑誌検索.txt"}, Cell{"Magazine_Version", kFujisan, 1, 2, u"0.01"},
        // The affiliate code stands in the site link and in the default of "アフィリエイト".
        Cell{"Magazine_TopPage", kFujisan, 1, 11, u"http://www.fujisan.co.jp/ap-kestrelbay-00"},
        Cell{"Magazine_AffiliateDefault", kFujisan, 16, 8, u"kestrelbay-00"},
        Cell{"Magazine_Header", kFujisan, 2, 2, u"http://www.fujisan.co.jp/NewSearch.asp"},
        Cell{"Magazine_SettingsPage", kFujisan, 2, 11, u"http://www.fujisan.co.jp/specificsearch.asp"},
        Cell{"Magazine_Footer", kFujisan, 3, 2, u"&x=10&y=11"},
        Cell{"Magazine_GuidePage", kFujisan, 3, 11,
             u"http://ja.wikipedia.org/wiki/%E5%AF%8C%E5%A3%AB%E5%B1%B1%E3%83%9E%E3%82%AC%E3%82%B8%E3%83%B3"
             u"%E3%82%B5%E3%83%BC%E3%83%93%E3%82%B9"},
        Cell{"Magazine_ParameterEncoding", kFujisan, 6, 2, u"Shift-JIS"},
        Cell{"Magazine_RedirectEncoding", kFujisan, 6, 4, u"No-Encode"},
        Cell{"Magazine_MenuText", kFujisan, 7, 2, u"Fujisan雑誌検索"},
        Cell{"Magazine_KeywordsWithoutRange", kFujisan, 15, 11, u""},
        Cell{"Magazine_PublisherValueIsADigit", kFujisan, 19, 5, u"0"}),
    test::CaseName());

// ---- What the loader makes of them -----------------------------------------------------

class ShopPresetLoad : public test::PresetTest {};

TEST_F(ShopPresetLoad, ProductSearchIsTheOneWrappedInARedirect) {
    ASSERT_TRUE(LoadPreset(kAmazon.group, kAmazon.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, u"Amazon");
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.03f);
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::ShiftJis);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x10);
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x30);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 2);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 3);
    // A name is main and sub joined by a comma, so a parameter with no sub name keeps a trailing
    // comma.
    EXPECT_EQ(CurrentPreset.ParamName[0], u"文字種,");
    EXPECT_EQ(CurrentPreset.ParamAttribute[2], u"Text");
    EXPECT_EQ(CurrentPreset.ParamRange[2], u"0");
    // Row 18 of the store sheet is empty in every parameter here, and a parameter without choices
    // gets -1 as its choice start.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(CurrentPreset.ParamChoiceStart[k], -1) << "parameter " << k;
}

// Both auction presets share most of their layout, so one loop checks both. After it,
// CurrentPreset still holds the closing-price preset, which the checks after the loop read before
// the auction preset is loaded again.
TEST_F(ShopPresetLoad, AuctionSearchesHaveSevenParametersAndInsertAtTheSearchWord) {
    for (const Preset& preset : {kAuction, kMarketPrice}) {
        SCOPED_TRACE(ToUtf8(preset.title));
        ASSERT_TRUE(LoadPreset(preset.group, preset.title));
        // The group comes from row 0, column 1 of the sheet ("aucfan.com"), not from the key group
        // "aucfan".
        EXPECT_EQ(CurrentPreset.PresetGroup, u"aucfan.com") << "the sheet's own group, not the key's";
        EXPECT_EQ(CurrentPreset.PresetTitle, preset.title);
        EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.04f);
        EXPECT_FLOAT_EQ(GetBuiltInPresetVersion(preset.group, preset.title), 0.04f);
        EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::EucAucFan);
        EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
        // The "●" insert marks of the two prices count for nothing.
        EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 1);
        ASSERT_EQ(CurrentPreset.ParamName.Count(), 7) << "the nameless highest price does not end the list";
        EXPECT_EQ(CurrentPreset.ParamName[4], u"価格帯,最低価格");
        EXPECT_EQ(CurrentPreset.ParamName[5], u",最高価格");
        // Comments for parameters 2 to 5 all equal the text found at row 13, column 6, while
        // parameters 1 and 6 have none.
        for (int k = 2; k <= 5; ++k) EXPECT_EQ(CurrentPreset.ParamComment[k], u"価格帯を指定します。");
        EXPECT_EQ(CurrentPreset.ParamComment[1], u"");
        EXPECT_EQ(CurrentPreset.ParamComment[6], u"");
        EXPECT_EQ(CurrentPreset.ParamRange[4], u"0~10000000");
        EXPECT_EQ(CurrentPreset.ParamChoiceCount[0], 7);
        EXPECT_EQ(CurrentPreset.ParamChoiceCount[2], 6);
        EXPECT_EQ(CurrentPreset.ParamChoiceCount[3], 24);
        // Choice 14 of parameter 3 is row 32, columns 8 and 9; the loader joins the choice text
        // and its value with a TAB, keeping the trailing blank.
        EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[3] + 14], u"ビューティ・健康 \t23");
        EXPECT_FALSE(CurrentPreset.ParamInitialUse[3]);
    }
    // This still reads the closing-price preset, whose sub-version cell (row 1, column 4) is "0".
    // Its parameter 6 is a Fix with "●" in its use cell (row 17, column 14) and has no choices.
    EXPECT_FLOAT_EQ(CurrentPreset.PresetSubVersion, 0.0f);
    EXPECT_EQ(CurrentPreset.ParamAttribute[6], u"Fix");
    EXPECT_TRUE(CurrentPreset.ParamUseLocked[6]);
    EXPECT_EQ(CurrentPreset.ParamChoiceStart[6], -1);

    // Reloading the auction preset replaces the whole of CurrentPreset, including its sub-version
    // and its parameter 6.
    ASSERT_TRUE(LoadPreset(kAuction.group, kAuction.title));
    EXPECT_FLOAT_EQ(CurrentPreset.PresetSubVersion, 0.04f);
    EXPECT_EQ(CurrentPreset.ParamName[6], u"終了までの,残り時間");
    // Rows 18 to 29 of column 14 hold this preset's remaining-time choices; its last value "12h"
    // sits in column 15 of row 29.
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[6], 12);
}

TEST_F(ShopPresetLoad, MagazineSearchCarriesTheAffiliateCodeLocked) {
    ASSERT_TRUE(LoadPreset(kFujisan.group, kFujisan.title));
    // This matches the index of the keyword parameter, 4, whose range cell (row 15, column 11) is
    // empty.
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 4);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 5);
    EXPECT_EQ(CurrentPreset.ParamName[3], u"アフィリエイト,");
    EXPECT_EQ(CurrentPreset.ParamDefault[3], u"kestrelbay-00");
    EXPECT_TRUE(CurrentPreset.ParamUseLocked[3]);
    EXPECT_EQ(CurrentPreset.ParamRange[4], u"");
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[1], 5);
    // Choice 1 of parameter 1 lies in row 19, whose value cell in column 5 holds "0".
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[1] + 1], u"出版社名\t0");
}

// ---- Addresses -------------------------------------------------------------------------

struct Address {
    const char* name;
    Preset preset;
    // Each change names a parameter index, whether it is used and, optionally, a value; an empty
    // list keeps the sheet's defaults.
    std::vector<ParameterChange> changes;
    // This is the search text put into the address: "abc" appears as field-keywords=abc or
    // q~616263 in the expected results.
    std::u16string_view page;
    std::u16string address;
};
void PrintTo(const Address& a, std::ostream* os) { *os << a.name; }

// The entry fixture comes from PresetEntryTest, while WithParamInterface adds GetParam for TEST_P.
class ShopAddress : public test::PresetEntryTest, public ::testing::WithParamInterface<Address> {};

TEST_P(ShopAddress, OfANewEntry) {
    const Address& a = GetParam();
    const MenuEntry entry = NewEntry(std::u16string(a.preset.group), std::u16string(a.preset.title), a.changes);
    EXPECT_EQ(test::AddressFor(entry, a.page), a.address);
}

// These two pieces equal the redirect header and footer cells of the store sheet (rows 4 and 5,
// column 2).
constexpr std::u16string_view kRedirect = u"http://www.amazon.co.jp/gp/redirect.html?ie=UTF8&location=";
constexpr std::u16string_view kTag = u"&tag=kestrelbay-00&linkCode=ur2&camp=247&creative=1211";

// The argument must already be UTF-8 encoded; this function only concatenates the pieces.
std::u16string Redirected(std::u16string_view encoded) {
    return std::u16string(kRedirect) + std::u16string(encoded) + std::u16string(kTag);
}

// Auction cases write each EUC byte of the search text as two lower-case hex digits ("abc" gives
// 616263) and turn a blank into "+". Store cases encode the whole search address a second time for
// the redirect. In the magazine store's publisher case, choosing choice 1 of parameter 1, whose
// value is "0", turns tb=n into tb=0.
INSTANTIATE_TEST_SUITE_P(
    , ShopAddress,
    ::testing::Values(
        // The search address, scheme and host included, UTF-8 encoded into the redirect:
        // the "%" of the two fixed values reads "%25".
        Address{"Store_Redirected",
                kAmazon,
                {},
                u"abc",
                Redirected(u"http%3A%2F%2Fwww.amazon.co.jp%2Fs%2Fref%3Dnb_ss_gw%3F__mk_ja_JP%3D%2583J%2583%255E%2583J"
                           u"%2583i%26url%3Dsearch-alias%253Daps%26field-keywords%3Dabc")},
        Address{"Store_KanjiInShiftJisThenRedirected",
                kAmazon,
                {},
                u"雑誌",
                Redirected(u"http%3A%2F%2Fwww.amazon.co.jp%2Fs%2Fref%3Dnb_ss_gw%3F__mk_ja_JP%3D%2583J%2583%255E%2583J"
                           u"%2583i%26url%3Dsearch-alias%253Daps%26field-keywords%3D%258E%2547%258E%258F")},
        Address{"Store_BlankAsPlusThenEncodedAgain",
                kAmazon,
                {},
                u"a b",
                Redirected(u"http%3A%2F%2Fwww.amazon.co.jp%2Fs%2Fref%3Dnb_ss_gw%3F__mk_ja_JP%3D%2583J%2583%255E%2583J"
                           u"%2583i%26url%3Dsearch-alias%253Daps%26field-keywords%3Da%2Bb")},

        Address{"Auction_Defaults", kAuction, {}, u"abc", u"http://aucfan.com/search2/sya-q~616263-ot1.html"},
        Address{"Auction_KanjiAsLowerCaseEucHex",
                kAuction,
                {},
                u"日本語",
                u"http://aucfan.com/search2/sya-q~c6fccbdcb8ec-ot1.html"},
        Address{"Auction_BlankAsPlus", kAuction, {}, u"a b", u"http://aucfan.com/search2/sya-q~61+62-ot1.html"},
        Address{"Auction_HalfWidthKatakana", kAuction, {}, u"ｱ", u"http://aucfan.com/search2/sya-q~8eb1-ot1.html"},
        Address{"Auction_CategoryAndPrices",
                kAuction,
                {{3, true, u"1"}, {4, true, u"1000"}, {5, true, u"5000"}},
                u"abc",
                u"http://aucfan.com/search2/sya-q~616263-ot1-c10-l1000-u5000.html"},
        Address{"Auction_AllCategoriesAddNothing",
                kAuction,
                {{3, true}, {6, true}},
                u"abc",
                u"http://aucfan.com/search2/sya-q~616263-ot1.html"},
        Address{"Auction_RemainingTime",
                kAuction,
                {{6, true, u"8"}},
                u"abc",
                u"http://aucfan.com/search2/sya-q~616263-ot1-lm_1h.html"},
        Address{"Auction_OtherSiteFirst",
                kAuction,
                {{0, true, u"6"}, {2, true, u"3"}},
                u"abc",
                u"http://aucfan.com/search2/ssm-q~616263-op1.html"},
        Address{"ClosingPrice_Defaults",
                kMarketPrice,
                {},
                u"abc",
                u"http://aucfan.com/search1/sya-q~616263-ot1-tl30d.html"},

        Address{"Magazine_Defaults",
                kFujisan,
                {},
                u"abc",
                u"http://www.fujisan.co.jp/NewSearch.asp?t=s&tb=n&d=0&ap=kestrelbay-00&qk=abc&x=10&y=11"},
        Address{"Magazine_KanjiInShiftJis",
                kFujisan,
                {},
                u"雑誌",
                u"http://www.fujisan.co.jp/NewSearch.asp?t=s&tb=n&d=0&ap=kestrelbay-00&qk=%8E%47%8E%8F&x=10&y=11"},
        Address{"Magazine_Publisher",
                kFujisan,
                {{1, true, u"1"}},
                u"abc",
                u"http://www.fujisan.co.jp/NewSearch.asp?t=s&tb=0&d=0&ap=kestrelbay-00&qk=abc&x=10&y=11"}),
    test::CaseName());

class ProductSearchAddress : public test::PresetEntryTest {};

// The address before its wrap: the two fixed values enter unencoded although the
// parameter encoding is Shift_JIS, and the wrap encodes exactly this address.
TEST_F(ProductSearchAddress, IsTheSearchAddressWrappedWhole) {
    // An empty change list keeps every parameter at its default.
    const MenuEntry entry = NewEntry(u"Amazon", u"商品サーチ");
    const std::u16string inner =
        u"http://www.amazon.co.jp/s/ref=nb_ss_gw?__mk_ja_JP=%83J%83%5E%83J%83i&url=search-alias%3Daps"
        u"&field-keywords=abc";
    // The Shift_JIS encoding is not applied again to the two fixed default values: the "%83J..."
    // and "%3D" in them pass into the inner address unchanged.
    EXPECT_EQ(test::UnwrappedAddress(entry, u"abc"), inner);
    // The outer address is exactly the redirect header, the UTF-8 encoding of the inner address,
    // and the tag; this is why every "%" of the inner address appears as "%25" in the Store cases.
    EXPECT_EQ(test::AddressFor(entry, u"abc"), Redirected(UrlEncodeUTF8(inner)));
}

}  // namespace
}  // namespace kb
