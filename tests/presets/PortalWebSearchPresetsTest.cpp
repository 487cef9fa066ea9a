// The portal's web search: seventeen parameters, of which four word lists with their
// targets, and the addresses an entry made from it builds.
#include "tests/presets/PresetCases.h"

namespace kb::test {
namespace {

// Feeds the portal's web search preset, seventeen parameters long, to the shared suites for
// loading, sheet cells, the new entry and request addresses. Its four word lists, parameters 0, 2,
// 4 and 6, each have a target list right after them. The expected addresses show every target
// going out whatever its word list holds, while lists 2, 4 and 6 send text only when ticked and
// non-empty. The domain parameter is a Fix with a list that is read from the sheet but adds
// nothing to an address.
constexpr std::u16string_view kGroup = u"YAHOO";
constexpr std::u16string_view kTitle = u"検索";

// Everything after the keyword while every list stays on its first row.
constexpr std::u16string_view kDefaultTail =
    u"va_vt=any&vp_vt=any&vo_vt=any&ve_vt=any&blf=0&vd=all&vst=0&vf=all&yuragi=on&fl=2&n=10&ei=UTF-8";

// Puts a query behind the web search head, which ends in "?".
std::u16string Search(std::u16string_view query) {
    return Http(u"portal-web-search", u"/search?") + std::u16string(query);
}
// Builds the address with every list on its first row: va= with the keyword, then kDefaultTail.
// With an empty keyword the expected address is Search(kDefaultTail) instead, with no va= at all.
std::u16string WithKeyword(std::u16string_view keyword) {
    return Search(u"va=" + std::u16string(keyword) + u"&" + std::u16string(kDefaultTail));
}

// The choices form one run of 72 rows, the last pair {66,6} ending there. The Fix domain parameter
// owns rows 18 to 27 even though it sends none of them, and each target list has three rows.
INSTANTIATE_TEST_SUITE_P(
    PortalWebSearch, PresetLoads,
    ::testing::Values(LoadedPreset{
        .name = "Yahoo_Search",
        .group = kGroup,
        .title = kTitle,
        .lines = 44,
        .width = 36,
        .sheetGroup = u"Yahoo",
        .version = 0.03f,
        .top = Http(u"portal-top", u"/"),
        .settings = Http(u"portal-web-search", u"/search/preferences"),
        .guide = Http(u"wikipedia-ja", u"/wiki/Yahoo!_JAPAN"),
        .header = Http(u"portal-web-search", u"/search"),
        .encoding = UrlEncodingCode::Utf8,
        .menuText = u"Yahoo!ウェブ検索",
        .defaultContext = 0x10,
        .offeredContext = 0x30,
        .precedence = u"テキスト>リンク",
        // Parameters 1 to 7 have a sub-name only: they still count.
        .names = {u"キーワード,すべて含む", u",*対象", u",完全に一致", u",*対象", u",一つは含む", u",*対象",
                  u",含めない", u",*対象", u"ブログフィルタ,", u"ページの,最終更新日", u"ドメイン,", u"ファイル形式,",
                  u"表記のゆれ,", u"対象とする国,", u"対象とする言語,", u"表示件数,", u"文字エンコード,"},
        .kinds = {u"Text", u"Combo", u"Text", u"Combo", u"Text", u"Combo", u"Text", u"Combo", u"Combo", u"Combo",
                  u"Fix", u"Combo", u"Combo", u"Combo", u"Combo", u"Combo", u"Fix"},
        .insertPosition = 0,
        .choices = {{-1, 0},
                    {0, 3},
                    {-1, 0},
                    {3, 3},
                    {-1, 0},
                    {6, 3},
                    {-1, 0},
                    {9, 3},
                    {12, 2},
                    {14, 4},
                    {18, 10},
                    {28, 8},
                    {36, 2},
                    {38, 26},
                    {64, 2},
                    {66, 6},
                    {-1, 0}},
    }),
    CaseName());

// Parameter 16 uses columns 34 and 35, so the ruler on row 9 reaches the last of 36 columns, and
// row 10 numbers that parameter 16. The country list, parameter 13 in columns 28 and 29, starts at
// row 18 with an empty value, which is why the default address has no vc=. Its 26 rows end on row
// 43, the last of 44 lines.
INSTANTIATE_TEST_SUITE_P(PortalWebSearch, PresetSheetCells,
                         ::testing::Values(SheetCellsCase{
                             "Yahoo_Search",
                             kGroup,
                             kTitle,
                             {
                                 {35, 9, u"35"},  // the ruler spans the whole width
                                 {34, 10, u"16"},
                                 {35, 10, u""},
                                 {2, 17, u"●"},
                                 {3, 17, u"○"},
                                 {6, 17, u"×"},
                                 {7, 17, u"×"},
                                 {26, 13, u"「引越」「引っ越し」といった、 日本語表記のゆれを含めて検索するかどうか。"},
                                 {6, 13, u"順番も含め完全に一致するキーワードです。"},
                                 {22, 27, u".jpのみ"},  // the Fix's list, read but never sent
                                 {23, 27, u".jp"},
                                 {24, 19, u"HTML (.htm, .html)"},
                                 {24, 25, u"テキストフォーマット (.txt)"},
                                 {28, 18, u"すべての国"},
                                 {29, 18, u""},
                                 {29, 39, u"countryformersovietunion"},
                                 {28, 43, u"韓国"},  // the country list fills the sheet's last line
                                 {29, 43, u"countryKR"},
                                 {34, 16, u"UTF-8"},
                             },
                         }),
                         CaseName());

// Parameters 2, 4 and 6, the phrase, one-of and exclude lists, start unticked; the keyword and
// every Combo and Fix parameter start in use at their defaults.
INSTANTIATE_TEST_SUITE_P(PortalWebSearch, PresetNewEntry,
                         ::testing::Values(NewEntryCase{
                             .name = "Yahoo_Search",
                             .group = kGroup,
                             .title = kTitle,
                             .text = u"Yahoo!ウェブ検索",
                             .parameters = {u"", u"0", u"", u"0", u"", u"0", u"", u"0", u"0", u"0", u"0", u"0", u"0",
                                            u"0", u"0", u"0", u"UTF-8"},
                             .unused = {2, 4, 6},
                             .insertPosition = 0,
                             .context = 0x10,
                             .launcherOpenMode = 256,
                         }),
                         CaseName());

// Tails follow parameter order, with each word list's text before its target: ExactPhraseTicked
// puts vp=a+b ahead of vp_vt. List values come from the selected row, not its number: language row
// 1 sends fl=0 against the default fl=2, country row 24 sends vc=countryJP, and count row 5 sends
// n=100. Targets of unticked lists still change, as va_vt=title, vp_vt=url and ve_vt=title show,
// and a domain row changes nothing.
INSTANTIATE_TEST_SUITE_P(
    PortalWebSearch, PresetAddress,
    ::testing::Values(
        AddressCase{"Defaults", kGroup, kTitle, u"abc", WithKeyword(u"abc")},
        AddressCase{"KeywordAsUtf8", kGroup, kTitle, u"日本 語", WithKeyword(u"%E6%97%A5%E6%9C%AC+%E8%AA%9E")},
        AddressCase{"EmptyPageValueStartsWithTheFirstTarget", kGroup, kTitle, u"", Search(kDefaultTail)},
        AddressCase{"CountryLanguageAndCount",
                    kGroup,
                    kTitle,
                    u"abc",
                    Search(u"va=abc&va_vt=any&vp_vt=any&vo_vt=any&ve_vt=any&blf=0&vd=all&vst=0&vf=all&yuragi=on"
                           u"&vc=countryJP&fl=0&n=100&ei=UTF-8"),
                    {{13, u"24"}, {14, u"1"}, {15, u"5"}}},
        AddressCase{"ExactPhraseTicked",
                    kGroup,
                    kTitle,
                    u"abc",
                    Search(u"va=abc&va_vt=any&vp=a+b&vp_vt=any&vo_vt=any&ve_vt=any&blf=0&vd=all&vst=0&vf=all"
                           u"&yuragi=on&fl=2&n=10&ei=UTF-8"),
                    {{2, u"a b"}},
                    {2}},
        AddressCase{"TickedListStillEmptySendsNothing", kGroup, kTitle, u"abc", WithKeyword(u"abc"), {}, {4, 6}},
        AddressCase{"TargetsGoAlsoWithTheirListOff",
                    kGroup,
                    kTitle,
                    u"abc",
                    Search(u"va=abc&va_vt=title&vp_vt=url&vo_vt=any&ve_vt=title&blf=1&vd=y&vst=0&vf=msword"
                           u"&yuragi=off&fl=2&n=10&ei=UTF-8"),
                    {{1, u"1"}, {3, u"2"}, {7, u"1"}, {8, u"1"}, {9, u"3"}, {11, u"5"}, {12, u"1"}}},
        AddressCase{"DomainListPlaysNoPart", kGroup, kTitle, u"abc", WithKeyword(u"abc"), {{10, u"3"}}}),
    CaseName());

}  // namespace
}  // namespace kb::test
