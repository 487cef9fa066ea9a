// The shopping mall's eight section searches: their sheets, and the addresses an entry
// made from each sends, always wrapped in the mall's affiliate redirect.
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/Presets.h"
#include "foundation/UrlEncode.h"
#include "platform/CodePage.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

using test::Search;

// Group under which every sheet in this file is looked up, loaded and turned into an entry; each
// address case also hands it to SearchEntry.
constexpr std::u16string_view kGroup = u"楽天";
// Prefix of every opened address: the loaded RedirectHeader equals it, and the search address
// follows it percent-encoded as UTF-8, so the whole search address becomes the value after "?pc=".
// The redirect footer is empty, so nothing trails it.
const std::u16string kRedirect = u"http://hb.afl.rakuten.co.jp/hgc/00000000.00000000.00000000.00000000/?pc=";
// Header shared by Products, Auction and PrizeDraws, and the start of kDownload; the search
// address cases append their query after it.
const std::u16string kSearch = u"http://search.rakuten.co.jp/rms/sd/esearch/vc";
// This header already holds a query whose last value is stored percent-escaped, so the search word
// joins it with "&" rather than "?". Once wrapped, each "%" of those escapes is escaped again to
// "%25", as the DownloadHeaderEscapesEncodedAgain case spells out.
const std::u16string kDownload =
    kSearch + u"?sv=6&sid=206038&su=rdownload&sn=%B3%DA%C5%B7%A5%C0%A5%A6%A5%F3%A5%ED%A1%BC%A5%C9";
// Travel and Station load with Shift-JIS and Rental with EUC-JP, so the same kanji come out as
// different bytes in their kanji cases.
const std::u16string kTravel = u"http://web.travel.rakuten.co.jp/portal/my/tabimado_search.main";
const std::u16string kStation = u"http://travel.rakuten.co.jp/cgi-bin/stationSearch";
// Rental's header ends with "/", and its query follows directly as "?qw=...".
const std::u16string kRental = u"http://rental.rakuten.co.jp/dvdcd/s/";

// --- the sheets ---------------------------------------------------------------------

struct Sheet {
    // Case label printed by PrintTo.
    const char* name;
    // Sheet title, the key used with kGroup for GetPresetSheet, LoadPreset and NewEntry.
    std::u16string_view title;
    // Identifier stored in column 10 of the first row; the last four sheets spell it with
    // "Rakute_", and the test compares it as stored.
    std::u16string_view id;
    // Expected row count; width below is the expected column count.
    int lines;
    int width;
    // Compared with EXPECT_FLOAT_EQ, so the parsed version must match this float within a few
    // units in the last place.
    float version;
    // Expected SiteTopUrl; for Products, Auction and PrizeDraws it is kRedirect followed by an
    // address with lower-case escapes such as "%3a%2f%2f", kept unchanged on load.
    std::u16string top;
    // Expected UrlHeader, the part the parameters are appended to.
    std::u16string header;
    // Expected ParamEncoding for the page value and parameters; the redirect re-encodes the built
    // address in UTF-8 for all eight.
    UrlEncodingCode encoding;
    std::u16string_view menuText;
    // Expected ParamName.Count().
    int params;
    // Expected DefaultInsertPosition, which a new entry copies into InsertPosition: 1 for
    // Products, Books, Auction and PrizeDraws, 0 for the rest.
    int insertAt;
};
// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const Sheet& s, std::ostream* os) { *os << s.name; }

// One row per section search, eight in all; MallSheet runs the same checks on each.
const Sheet kSheets[] = {
    {"Products", u"商品検索", u"Rakuten_SearchIchiba", 26, 22, 0.02f, kRedirect + u"http%3a%2f%2fwww.rakuten.co.jp%2f",
     kSearch, UrlEncodingCode::Euc, u"楽天商品検索", 10, 1},
    {"Books", u"ブックス検索", u"Rakuten_SearchBooks", 26, 22, 0.03f,
     u"http://hb.afl.rakuten.co.jp/hsc/00000000.00000000.00000000.00000001/", u"http://books.rakuten.co.jp/bksearch/nm",
     UrlEncodingCode::Euc, u"楽天ブックス検索", 9, 1},
    {"Rental", u"レンタル検索", u"Rakuten_SearchRental", 26, 16, 0.03f,
     u"http://hb.afl.rakuten.co.jp/hsc/00000000.00000000.00000000.00000003/", kRental, UrlEncodingCode::Euc,
     u"楽天レンタル検索", 5, 0},
    {"Download", u"ダウンロード検索", u"Rakuten_SearchDownload", 26, 20, 0.02f, u"http://dl.rakuten.co.jp/", kDownload,
     UrlEncodingCode::Euc, u"楽天ダウンロード検索", 9, 0},
    {"Auction", u"オークション検索", u"Rakute_SearchAuction", 27, 26, 0.06f,
     kRedirect + u"http%3a%2f%2fauction.rakuten.co.jp%2f", kSearch, UrlEncodingCode::Euc, u"楽天オークション検索", 12,
     1},
    {"PrizeDraws", u"懸賞市場検索", u"Rakute_SearchPresent", 26, 18, 0.03f,
     kRedirect + u"http%3a%2f%2fevent.rakuten.co.jp%2fpresent%2f", kSearch, UrlEncodingCode::Euc, u"楽天懸賞市場検索",
     8, 1},
    {"Travel", u"トラベル検索", u"Rakute_SearchTravel", 26, 16, 0.02f,
     u"http://hb.afl.rakuten.co.jp/hsc/00000000.00000000.00000000.00000002/", kTravel, UrlEncodingCode::ShiftJis,
     u"楽天トラベル検索", 3, 0},
    {"Station", u"トラベル駅名検索", u"Rakute_SearchTravelStation", 26, 16, 0.02f,
     u"http://travel.rakuten.co.jp/ivc/stationSearch.html", kStation, UrlEncodingCode::ShiftJis, u"楽天駅名検索", 3, 0},
};

// Runs LoadsWithTheRedirectAndMakesASelectionEntry once for each row of kSheets.
class MallSheet : public test::PresetEntryTest, public ::testing::WithParamInterface<Sheet> {};

// Checks three stages in order: the raw sheet grid, the preset LoadPreset leaves in CurrentPreset,
// and the entry NewEntry makes from it.
TEST_P(MallSheet, LoadsWithTheRedirectAndMakesASelectionEntry) {
    const Sheet& s = GetParam();
    // Starts true, so the ASSERT_FALSE below passes only if GetPresetSheet clears it on a hit.
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, s.title, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Columns(), s.width);
    EXPECT_EQ(sheet.Rows(), s.lines);
    // The grid is indexed (column, row), so this is column 10 of the first row.
    EXPECT_EQ(sheet(10, 0), s.id) << "the identifier keeps its spelling";

    // ASSERT stops the test on a failed load, so the checks below never read a CurrentPreset left
    // by an earlier load.
    ASSERT_TRUE(LoadPreset(kGroup, s.title));
    EXPECT_EQ(CurrentPreset.PresetGroup, kGroup);
    EXPECT_EQ(CurrentPreset.PresetTitle, s.title);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, s.version);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, s.top) << "opened as stored, lower-case escapes and all";
    EXPECT_EQ(CurrentPreset.UrlHeader, s.header);
    // From here to IsUrlPreset the expected values are the same for all eight sheets apart from
    // the fields drawn from s.
    EXPECT_EQ(CurrentPreset.UrlFooter, u"");
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, u"https://my.rakuten.co.jp/");
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, u"http://ja.wikipedia.org/wiki/%E6%A5%BD%E5%A4%A9");
    // Together with the UTF-8 RedirectEncoding below, this is what turns each search address into
    // kRedirect + UrlEncodeUTF8(address).
    EXPECT_EQ(CurrentPreset.RedirectHeader, kRedirect);
    EXPECT_EQ(CurrentPreset.RedirectFooter, u"");
    EXPECT_EQ(CurrentPreset.ParamEncoding, s.encoding);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.StandardMenuText, s.menuText);
    EXPECT_EQ(CurrentPreset.DefaultContext, ContextBit::TextSelect);
    // The sheet offers text selection and links, but a new entry gets only DefaultContext, as the
    // entry check below shows.
    EXPECT_EQ(CurrentPreset.OfferedContext, ContextBit::TextSelect | ContextBit::Anchor);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
    EXPECT_EQ(CurrentPreset.ParamName.Count(), s.params);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, s.insertAt);
    EXPECT_TRUE(IsUrlPreset());

    // NewEntry works from the same preset; its text, insert position and context follow the loaded
    // fields checked above, while style "URL" and a new window are expected for all eight.
    const MenuEntry entry = NewEntry(kGroup, s.title);
    EXPECT_EQ(entry.Text, s.menuText);
    EXPECT_EQ(entry.Style, u"URL");
    EXPECT_EQ(entry.OpenMode, OpenMode::NewWindow);
    EXPECT_EQ(entry.Context, ContextBit::TextSelect);
    EXPECT_EQ(entry.InsertPosition, s.insertAt);
}

// The empty first argument gives the instantiation no prefix.
INSTANTIATE_TEST_SUITE_P(, MallSheet, ::testing::ValuesIn(kSheets), test::CaseName());

class MallSheetParticulars : public test::PresetEntryTest {};

// The file-name cell reads "検証" where the title reads "懸賞", and the test pins the stored spelling;
// a new entry switches on parameters 4 and 5 although neither is locked.
TEST_F(MallSheetParticulars, PrizeDrawsMarksNoSecondReceiverAndNamesItsFileOtherwise) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, u"懸賞市場検索", notFound);
    EXPECT_EQ(sheet(0, 0), u"検証市場検索.txt");
    EXPECT_EQ(sheet(11, 17), u"●") << "the insert cell of the exclusion word";
    const MenuEntry entry = NewEntry(kGroup, u"懸賞市場検索");
    EXPECT_EQ(entry.InsertPosition, 1);
    EXPECT_TRUE(entry.FlagUse[4]);
    EXPECT_TRUE(entry.FlagUse[5]);
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[4]);
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[5]);
    EXPECT_EQ(CurrentPreset.ParamComment[2], u"") << "no comments in this sheet";
}

// Books is 22 columns wide but has 9 parameters, whose columns end at 1 + 2 * 9 = 19; columns 20
// and 21 must be empty in every row.
TEST_F(MallSheetParticulars, BooksSheetIsWiderThanItsParameters) {
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(kGroup, u"ブックス検索", notFound);
    for (int row = 0; row < sheet.Rows(); ++row) {
        EXPECT_EQ(sheet(20, row), u"") << row;
        EXPECT_EQ(sheet(21, row), u"") << row;
    }
    EXPECT_EQ(sheet(19, 9), u"19") << "the ruler ends at the last parameter";
    LoadPreset(kGroup, u"ブックス検索");
    EXPECT_EQ(CurrentPreset.ParamName.Count(), 9);
    // The choices of all parameters lie in one flat list; ParamChoiceStart[7] is where parameter
    // 7's rows begin, so + 2 is its third row, stored as display text, TAB, value.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[7] + 2], u"2～3日以内に発送予定\t2");
}

// ParamName holds "main,sub": the upper bound carries only a sub-name, and parameter 7's trailing
// comma shows an empty sub-name is still written.
TEST_F(MallSheetParticulars, PriceBoundsShareOneMainLabel) {
    for (std::u16string_view title : {u"オークション検索", u"商品検索"}) {
        LoadPreset(kGroup, title);
        EXPECT_EQ(CurrentPreset.ParamName[5], u"価格,最低価格");
        EXPECT_EQ(CurrentPreset.ParamName[6], u",最高価格");
        EXPECT_EQ(CurrentPreset.ParamRange[6], u"0~99999999");
        EXPECT_EQ(CurrentPreset.ParamName[7].back(), u',');
    }
    // In Download the price pair sits one index earlier, at 4 and 5.
    LoadPreset(kGroup, u"ダウンロード検索");
    EXPECT_EQ(CurrentPreset.ParamName[4], u"価格,最低価格");
    EXPECT_EQ(CurrentPreset.ParamName[5], u",最高価格");
    // The word's expression starts with "[&]" rather than "&"; after this header's own query it
    // comes out as "&sitem=", as DownloadWordJoinsTheHeadersQuery expects.
    EXPECT_EQ(CurrentPreset.ParamExpression[0], u"[&]sitem=");
}

// Display texts keep their trailing blanks before the TAB; loading does not trim them.
TEST_F(MallSheetParticulars, RentalChoiceTextsKeepTheirTrailingBlanks) {
    LoadPreset(kGroup, u"レンタル検索");
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[1] + 1], u"50音順  \t1");
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[1] + 2], u"新着順  \t2");
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[3]], u"写真なし一覧 \t1");
    // Parameter 1's list has five rows; the two checked above are its second and third.
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[1], 5);
}

// --- the addresses ------------------------------------------------------------------

// The address the browser is sent to, spelled out whole.
class MallAddressOpened : public test::SearchTest {};

// The opened address is the redirect prefix plus the fully escaped search address, written out
// below with upper-case hex; no case sets a program.
TEST_P(MallAddressOpened, IsTheSearchWrappedInTheRedirect) {
    const Search& s = GetParam();
    // s.page is the page value the request is built for.
    const test::Built built = test::BuildRequest(SearchEntry(kGroup), s.page);
    EXPECT_EQ(built.address, kRedirect + s.expected);
    EXPECT_EQ(built.program, u"");
}

// The blank and ampersand cases trace the double escaping: "a b" becomes "a+b" in the search
// address, then "+" becomes "%2B" in the redirect; "a&b" becomes "a%26b", then its "%" becomes
// "%25", giving "a%2526b".
INSTANTIATE_TEST_SUITE_P(
    , MallAddressOpened,
    ::testing::Values(
        Search{"Auction", u"オークション検索", u"abc",
               u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D13%26sitem%3Dabc%26f%3DA%26sf%3D0%"
               u"26v%3D2"
               u"%26sub%3D1%26k%3D0%26e%3D0"},
        Search{
            "Books", u"ブックス検索", u"abc",
            u"http%3A%2F%2Fbooks.rakuten.co.jp%2Fbksearch%2Fnm%3Fsv%3D30%26sitem%3Dabc%26f%3DA%26sf%3D0%26s%3D1%26v%3D2"
            u"%26e%3D0%26h%3D30"},
        Search{"Products", u"商品検索", u"abc",
               u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D2%26sitem%3Dabc%26f%3DA%26sf%3D0%"
               u"26s%3D28"
               u"%26v%3D2%26e%3D0"},
        Search{"PrizeDraws", u"懸賞市場検索", u"abc",
               u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D12%26sitem%3Dabc%26f%3DA%26sf%3D0%"
               u"26s%3D1"
               u"%26e%3D1%26v%3D2"},
        Search{"BlankBecomesPlusThenEscapedPlus", u"商品検索", u"a b",
               u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D2%26sitem%3Da%2Bb%26f%3DA%26sf%3D0%"
               u"26s%3D28"
               u"%26v%3D2%26e%3D0"},
        Search{"AmpersandEscapedTwice", u"商品検索", u"a&b",
               u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D2%26sitem%3Da%2526b%26f%3DA%26sf%"
               u"3D0%26s%3D28"
               u"%26v%3D2%26e%3D0"},
        Search{
            "Travel", u"トラベル検索", u"abc",
            u"http%3A%2F%2Fweb.travel.rakuten.co.jp%2Fportal%2Fmy%2Ftabimado_search.main%3Ff_query%3Dabc%26f_max%3D30"
            u"%26f_format%3Dlong"},
        Search{"DownloadHeaderEscapesEncodedAgain", u"ダウンロード検索", u"abc",
               u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D6%26sid%3D206038%26su%3Drdownload%"
               u"26sn%3D"
               u"%25B3%25DA%25C5%25B7%25A5%25C0%25A5%25A6%25A5%25F3%25A5%25ED%25A1%25BC%25A5%25C9%26sitem%3Dabc%26f%3DA"
               u"%26sf%3D0%26s%3D28%26v%3D2%26e%3D0"}),
    test::CaseName());

// The search address before the redirect wraps it; the opened address is that address,
// UTF-8 encoded, behind the redirect.
class MallSearchAddress : public test::SearchTest {};

// UnwrappedAddress gives the search address before wrapping, and the second check ties it to the
// opened address, so the cases below can be written unwrapped.
TEST_P(MallSearchAddress, IsBuiltFromTheEntryAndWrappedWhole) {
    const Search& s = GetParam();
    const MenuEntry entry = SearchEntry(kGroup);
    EXPECT_EQ(test::UnwrappedAddress(entry, s.page), s.expected);
    EXPECT_EQ(test::BuildRequest(entry, s.page).address, kRedirect + UrlEncodeUTF8(s.expected));
}

// With an empty page value the word's "sitem=" pair is left out, yet the fixed pairs still open
// the query with "?". The station cases show its fixed values win over whatever the entry stores.
INSTANTIATE_TEST_SUITE_P(
    , MallSearchAddress,
    ::testing::Values(
        Search{"ProductsPriceBoundEmptyStillSendsItsName", u"商品検索", u"abc",
               kSearch + u"?sv=2&sitem=abc&f=A&sf=0&min=&max=1000&s=28&v=2&e=0",
               [](MenuEntry& e) {
                   // Both price bounds are switched on but only the upper gets a value; "min="
                   // still goes out, empty.
                   e.FlagUse[5] = e.FlagUse[6] = true;
                   e.Parameter[6] = u"1000";
               }},
        Search{"AuctionSortedByMostTimeLeft", u"オークション検索", u"abc",
               kSearch + u"?sv=13&sitem=abc&f=A&sf=0&v=2&sub=1&k=0&e=0&s=3",
               [](MenuEntry& e) {
                   // Choice row 8 of parameter 11 sends "s=3", which lands at the very end, after
                   // "e=0".
                   e.FlagUse[11] = true;
                   e.Parameter[11] = u"8";
               }},
        Search{"BooksAnyWordAndExclusion", u"ブックス検索", u"abc",
               u"http://books.rakuten.co.jp/bksearch/nm?sv=30&sitem=abc&f=O&sf=0&nitem=x%A1%A2y&s=1&v=2&e=0&h=30",
               [](MenuEntry& e) {
                   // Setting parameter 2 to "1" turns "f=A" into "f=O"; the switched-on exclusion
                   // words go out EUC-JP encoded, the ideographic comma as "%A1%A2".
                   e.Parameter[2] = u"1";
                   e.FlagUse[4] = true;
                   e.Parameter[4] = u"x、y";
               }},
        Search{"PrizeDrawsWithoutPageValueTheFixStillOpensTheQuery", u"懸賞市場検索", u"",
               kSearch + u"?sv=12&f=A&sf=0&s=1&e=1&v=2"},
        Search{"ProductsKanjiInEucJp", u"商品検索", u"楽天",
               kSearch + u"?sv=2&sitem=%B3%DA%C5%B7&f=A&sf=0&s=28&v=2&e=0"},
        Search{"DownloadWordJoinsTheHeadersQuery", u"ダウンロード検索", u"abc",
               kDownload + u"&sitem=abc&f=A&sf=0&s=28&v=2&e=0"},
        // Documented: without a search word the operator meets the header, which already
        // holds a query, and brings a second "?".
        Search{"DownloadEmptyWordGivesASecondQuestionMark", u"ダウンロード検索", u"",
               kDownload + u"?f=A&sf=0&s=28&v=2&e=0"},
        Search{"DownloadPricesEmptyPresentAndReviews", u"ダウンロード検索", u"abc",
               kDownload + u"&sitem=abc&f=A&sf=0&min=&max=&s=6&v=2&e=2",
               [](MenuEntry& e) {
                   // Prices switched on with no value send "min=&max="; parameter 6 at "3" turns
                   // "s=28" into "s=6", parameter 8 at "4" turns "e=0" into "e=2".
                   e.FlagUse[4] = e.FlagUse[5] = true;
                   e.Parameter[6] = u"3";
                   e.Parameter[8] = u"4";
               }},
        Search{"DownloadKanjiInEucJp", u"ダウンロード検索", u"楽天",
               kDownload + u"&sitem=%B3%DA%C5%B7&f=A&sf=0&s=28&v=2&e=0"},
        Search{"Travel", u"トラベル検索", u"abc", kTravel + u"?f_query=abc&f_max=30&f_format=long"},
        Search{"TravelKanjiInShiftJis", u"トラベル検索", u"楽天",
               kTravel + u"?f_query=%8A%79%93%56&f_max=30&f_format=long"},
        Search{"Station", u"トラベル駅名検索", u"abc", kStation + u"?f_name=abc&f_teikei=ensen&f_page=1"},
        Search{"StationKanjiInShiftJis", u"トラベル駅名検索", u"楽天",
               kStation + u"?f_name=%8A%79%93%56&f_teikei=ensen&f_page=1"},
        Search{"StationFixesIgnoreStoredValues", u"トラベル駅名検索", u"abc",
               kStation + u"?f_name=abc&f_teikei=ensen&f_page=1",
               [](MenuEntry& e) {
                   // The station search sends f_teikei and f_page unchanged, whatever the entry
                   // stores here.
                   e.Parameter[1] = u"other";
                   e.Parameter[2] = u"9";
               }},
        Search{"Rental", u"レンタル検索", u"abc", kRental + u"?qw=abc&s=0&qf=0&dm=1&qc=0"},
        Search{"RentalKanjiInEucJp", u"レンタル検索", u"楽天", kRental + u"?qw=%B3%DA%C5%B7&s=0&qf=0&dm=1&qc=0"},
        Search{"RentalSyllabaryOrderWindowShoppingDvd", u"レンタル検索", u"abc",
               kRental + u"?qw=abc&s=1&qf=0&dm=0&qc=1",
               [](MenuEntry& e) {
                   // Parameter 1 at "1" gives "s=1", parameter 3 at "1" gives "dm=0" and parameter
                   // 4 at "1" gives "qc=1"; "qf=0" stays.
                   e.Parameter[1] = u"1";
                   e.Parameter[3] = u"1";
                   e.Parameter[4] = u"1";
               }}),
    test::CaseName());

}  // namespace
}  // namespace kb
