// The two price-comparison searches: their sheets, the entries made from them and the
// addresses those entries build from the page's selection.
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/Presets.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

// The catalogue groups of the two presets, which share the title kTitle.
constexpr std::u16string_view kBestGate = u"ベストゲート";
constexpr std::u16string_view kKakaku = u"価格com";
constexpr std::u16string_view kTitle = u"キーワード検索";

// PresetEntryTest supplies the menu model and NewEntry, and resets the current preset after each
// test.
class PriceComparison : public test::PresetEntryTest {};

TEST_F(PriceComparison, BestGateSheet) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kBestGate, kTitle, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), 16);
    EXPECT_EQ(sheet.Rows(), 24);
    EXPECT_EQ(sheet(10, 0), u"BestGate_Search");
    // Row 9 is the sheet's ruler: column 9's cell holds the digits of its own index, as column 15
    // does in the 16-column sheet below.
    EXPECT_EQ(sheet(9, 9), u"9");

    // The return value is not asserted because the sheet was already found above.
    LoadPreset(kBestGate, kTitle);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.04f);
    EXPECT_EQ(CurrentPreset.UrlHeader, u"http://www.bestgate.net/search.phtml");
    EXPECT_EQ(CurrentPreset.SiteTopUrl, u"http://www.bestgate.net/");
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"");
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, u"");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.StandardMenuText, u"ベストゲートキーワード検索");
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x10);
    // The offered contexts 0x30 include the default bit 0x10 plus 0x20.
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x30);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 4);
    // A name is "main,sub": here the sub name after the comma is empty, and below ",最高価格" has an
    // empty main name.
    EXPECT_EQ(CurrentPreset.ParamName[3], u"表示件数,");
    EXPECT_EQ(CurrentPreset.ParamExpression[3], u"&e_dispnum=");
    EXPECT_EQ(CurrentPreset.ParamRange[0], u"0");
    EXPECT_TRUE(CurrentPreset.ParamUseLocked[0]);
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[1]);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[1], 2);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[2], 3);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[3], 6);
    // A choice is stored as display TAB value; this one has nothing after the TAB, so it sends an
    // empty value.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[2]], u"標準ベストゲート→店舗順\t")
        << "a choice without a value";
    // With a count of 6, start + 5 is the last choice of parameter 3.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[3] + 5], u"100件\t100")
        << "the last choice is the sheet's last line";
    EXPECT_TRUE(IsUrlPreset());
}

TEST_F(PriceComparison, KakakuSheet) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kKakaku, kTitle, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), 16);
    EXPECT_EQ(sheet.Rows(), 39);
    EXPECT_EQ(sheet(10, 0), u"Kakaku_Search");
    EXPECT_EQ(sheet(15, 9), u"15");
    // Both cells hold the insert mark, yet DefaultInsertPosition still loads as 0.
    EXPECT_EQ(sheet(7, 17), u"●") << "insert marks that mark nothing";
    EXPECT_EQ(sheet(9, 17), u"●");

    LoadPreset(kKakaku, kTitle);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.03f);
    EXPECT_EQ(CurrentPreset.UrlHeader, u"http://search.kakaku.com/ksearch/search.aspx");
    EXPECT_EQ(CurrentPreset.SiteTopUrl, u"http://kakaku.com/");
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"http://kakaku.com/advancedsearch/");
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, u"http://ja.wikipedia.org/wiki/%E4%BE%A1%E6%A0%BC.com");
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::ShiftJis);
    EXPECT_EQ(CurrentPreset.StandardMenuText, u"価格comキーワード検索");
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0);
    ASSERT_EQ(CurrentPreset.ParamName.Count(), 7) << "the parameter without a main name stays in the list";
    EXPECT_EQ(CurrentPreset.ParamName[2], u"価格帯,最低価格");
    EXPECT_EQ(CurrentPreset.ParamName[3], u",最高価格");
    EXPECT_EQ(CurrentPreset.ParamAttribute[3], u"Numeric");
    // A numeric range is "min~max", e.g. 0 to 10000000; a bare "0" is a single value.
    EXPECT_EQ(CurrentPreset.ParamRange[3], u"0~10000000");
    EXPECT_EQ(CurrentPreset.ParamRange[5], u"0");
    for (int k : {1, 2, 3, 5}) EXPECT_FALSE(CurrentPreset.ParamInitialUse[k]) << k;
    for (int k : {0, 4, 6}) EXPECT_TRUE(CurrentPreset.ParamInitialUse[k]) << k;
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[1], 21);
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[1] + 20], u"Message from メーカー\t9994");
    // A parameter without choices has a start of -1 and is not used with ChoicesOf.
    EXPECT_EQ(CurrentPreset.ParamChoiceStart[2], -1);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[5], 4);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[6], 4);
}

TEST_F(PriceComparison, NewEntriesSearchTheSelection) {
    // Four entries are built: both presets in both modes. ResetMenuModel runs after each so that
    // the next NewEntry again adds the only entry.
    for (std::u16string_view group : {kBestGate, kKakaku}) {
        for (bool launcher : {false, true}) {
            LauncherMode = launcher;
            const MenuEntry entry = NewEntry(group, kTitle);
            EXPECT_EQ(entry.Style, u"URL");
            // Only the open mode depends on LauncherMode; context and insert position are the same
            // in both modes.
            EXPECT_EQ(entry.OpenMode, launcher ? OpenMode::InternetExplorer : OpenMode::NewWindow);
            EXPECT_EQ(entry.Context, ContextBit::TextSelect);
            EXPECT_EQ(entry.InsertPosition, 0);
            ResetMenuModel();
        }
    }
    // The loop leaves LauncherMode true, so it is set back before the editor-mode entry is built.
    LauncherMode = false;
    const MenuEntry kakaku = NewEntry(kKakaku, kTitle);
    EXPECT_EQ(kakaku.Text, u"価格comキーワード検索");
    // FlagUse follows ParamInitialUse from KakakuSheet: parameters 0, 4 and 6 are on, and the rest
    // are off.
    const bool used[] = {true, false, false, false, true, false, true};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(kakaku.FlagUse[k], used[k]) << k;
}

// A local row type in this file's unnamed namespace, separate from test::AddressCase; changes are
// applied by test::Apply.
struct AddressCase {
    const char* name;
    std::u16string_view group;
    std::vector<test::ParameterChange> changes;  // what the user changed in the new entry
    std::u16string page;
    std::u16string address;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class PriceComparisonAddress : public PriceComparison, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(PriceComparisonAddress, IsTheSitesSearchPage) {
    const AddressCase& c = GetParam();
    // Apply sets FlagUse first and replaces the value only when one is given, so {1, false} just
    // switches parameter 1 off.
    const MenuEntry entry = NewEntry(c.group, kTitle, c.changes);
    EXPECT_EQ(test::AddressFor(entry, c.page), c.address);
}

// Defaults give word=abc&e_type=1&e_dispnum=20; switching on parameter 2 with choice 1 inserts
// e_sort=Price in parameter order. An empty page value drops the query piece, while an empty price
// band still sends minp=. A blank becomes "+", and 日本 is escaped as UTF-8 for kBestGate and as
// Shift JIS bytes for kKakaku.
INSTANTIATE_TEST_SUITE_P(
    , PriceComparisonAddress,
    ::testing::Values(
        AddressCase{"BestGateNewEntry",
                    kBestGate,
                    {},
                    u"abc",
                    u"http://www.bestgate.net/search.phtml?word=abc&e_type=1&e_dispnum=20"},
        AddressCase{"BestGateCheapestFirst",
                    kBestGate,
                    {{2, true, u"1"}},
                    u"abc",
                    u"http://www.bestgate.net/search.phtml?word=abc&e_type=1&e_sort=Price&e_dispnum=20"},
        AddressCase{"BestGateEmptyPageValue",
                    kBestGate,
                    {},
                    u"",
                    u"http://www.bestgate.net/search.phtml?e_type=1&e_dispnum=20"},
        AddressCase{"BestGateOptionsOff",
                    kBestGate,
                    {{1, false}, {2, false}, {3, false}},
                    u"abc",
                    u"http://www.bestgate.net/search.phtml?word=abc"},
        AddressCase{"BestGateBlank",
                    kBestGate,
                    {},
                    u"a b",
                    u"http://www.bestgate.net/search.phtml?word=a+b&e_type=1&e_dispnum=20"},
        AddressCase{"BestGateUtf8",
                    kBestGate,
                    {},
                    u"日本",
                    u"http://www.bestgate.net/search.phtml?word=%E6%97%A5%E6%9C%AC&e_type=1&e_dispnum=20"},
        AddressCase{
            "KakakuNewEntry", kKakaku, {}, u"abc", u"http://search.kakaku.com/ksearch/search.aspx?query=abc&l=l&n=20"},
        AddressCase{
            "KakakuCategoryAndPriceBand",
            kKakaku,
            {{1, true, u"1"}, {2, true, u"1000"}, {3, true, u"5000"}},
            u"abc",
            u"http://search.kakaku.com/ksearch/search.aspx?query=abc&Category=0001&minp=1000&maxp=5000&l=l&n=20"},
        AddressCase{"KakakuAllProductsAndStandardOrder",
                    kKakaku,
                    {{1, true, u"0"}, {5, true, u"0"}},
                    u"abc",
                    u"http://search.kakaku.com/ksearch/search.aspx?query=abc&l=l&n=20"},
        AddressCase{"KakakuNewestFirst",
                    kKakaku,
                    {{5, true, u"3"}},
                    u"abc",
                    u"http://search.kakaku.com/ksearch/search.aspx?query=abc&l=l&s=date&n=20"},
        AddressCase{"KakakuEmptyPageValue", kKakaku, {}, u"", u"http://search.kakaku.com/ksearch/search.aspx?l=l&n=20"},
        AddressCase{"KakakuEmptyPriceBandStillSendsItsPiece",
                    kKakaku,
                    {{2, true, u""}},
                    u"abc",
                    u"http://search.kakaku.com/ksearch/search.aspx?query=abc&minp=&l=l&n=20"},
        AddressCase{
            "KakakuBlank", kKakaku, {}, u"a b", u"http://search.kakaku.com/ksearch/search.aspx?query=a+b&l=l&n=20"},
        AddressCase{"KakakuShiftJis",
                    kKakaku,
                    {},
                    u"日本",
                    u"http://search.kakaku.com/ksearch/search.aspx?query=%93%FA%96%7B&l=l&n=20"}),
    test::CaseName());

}  // namespace
}  // namespace kb
