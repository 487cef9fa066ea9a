// The portal's map search, whose keyword goes out EUC-encoded, and its bookmark, which
// sends the page title of the request beside the page address.
#include "tests/presets/PresetCases.h"

namespace kb::test {
namespace {

// Feeds the portal's map search and bookmark presets to the shared suites for loading, sheet
// cells, new entries and request addresses, plus a panel suite that builds addresses from the
// editor's search box. The map search is the one here whose keyword goes out EUC-encoded, and its
// two lists leave their parameters out until a row other than the first is chosen. The bookmark
// puts the page value into its second parameter and fills the first, a Fix whose default is
// "{Title}", with the request's page title. In the editor that placeholder stays as written, while
// the map's keyword encodes as in a request.
constexpr std::u16string_view kGroup = u"YAHOO";
constexpr std::u16string_view kMap = u"地図情報検索";
constexpr std::u16string_view kBookmark = u"ブックマーク追加";

// The map head has no "?": each query tail brings its own. An empty tail therefore gives the bare
// head, as MapEmptyPageValueIsTheBareHead expects, and with no keyword the first list value opens
// the query, as in "?ac=1".
std::u16string MapSearch(std::u16string_view rest) {
    return Http(u"portal-map-search", u"/search") + std::u16string(rest);
}
// Same pattern for the bookmark's popup path, the header its load case names.
std::u16string Showpopup(std::u16string_view rest) {
    return Http(u"portal-bookmark", u"/bookmarklet/showpopup") + std::u16string(rest);
}

// The map sheet runs to 66 lines because its 48-row prefecture list, starting at row 18, ends on
// row 65. The two lists share one run: prefectures take rows 0 to 47 and kinds 48 to 86. The
// bookmark has no lists and uses insert position 1, so the page value lands in its URL parameter;
// it also takes a different context pair from the searches.
INSTANTIATE_TEST_SUITE_P(PortalMapBookmark, PresetLoads,
                         ::testing::Values(
                             LoadedPreset{
                                 .name = "Yahoo_SearchMap",
                                 .group = kGroup,
                                 .title = kMap,
                                 .lines = 66,
                                 .width = 16,
                                 .sheetGroup = u"Yahoo",
                                 .version = 0.03f,
                                 .top = Http(u"portal-map", u"/"),
                                 .settings = u"",
                                 .guide = Http(u"wikipedia-ja", u"/wiki/Yahoo!_JAPAN"),
                                 .header = MapSearch(u""),
                                 .encoding = UrlEncodingCode::Euc,
                                 .menuText = u"Yahoo!地図情報検索",
                                 .defaultContext = 0x10,
                                 .offeredContext = 0x30,
                                 .precedence = u"テキスト>リンク",
                                 .names = {u"キーワード,", u"都道府県,", u"種別,"},
                                 .kinds = {u"Text", u"Combo", u"Combo"},
                                 .insertPosition = 0,
                                 .choices = {{-1, 0}, {0, 48}, {48, 39}},
                             },
                             LoadedPreset{
                                 .name = "Yahoo_AddBookmark",
                                 .group = kGroup,
                                 .title = kBookmark,
                                 .lines = 24,
                                 .width = 26,
                                 .sheetGroup = u"Yahoo",
                                 .version = 0.03f,
                                 .top = Http(u"portal-bookmark", u"/my"),
                                 .settings = Http(u"portal-bookmark", u"/settings/"),
                                 .guide = Http(u"wikipedia-ja", u"/wiki/Yahoo!_JAPAN"),
                                 .header = Showpopup(u""),
                                 .encoding = UrlEncodingCode::Utf8,
                                 .menuText = u"Yahoo!ブックマークに追加",
                                 .defaultContext = 0x1,
                                 .offeredContext = 0x21,
                                 .precedence = u"",
                                 .names = {u"タイトル,", u"URL,"},
                                 .kinds = {u"Fix", u"Text"},
                                 .insertPosition = 1,
                                 .choices = {{-1, 0}, {-1, 0}},
                             }),
                         CaseName());

// Cells are column, row and text, with rows counted from 0. Each list starts at row 18, with name
// and value in columns 2k+2 and 2k+3 for parameter k. 東京 sits on row 31 (18 plus 13) beside value
// 13, and the last prefecture sits on row 65 beside 47, which MapLastPrefecture sends as ac=47.
// Row 10 numbers the parameters in their name columns, so the bookmark has "1" at column 4 and
// nothing at 6. The kind list gives row 1 the value 80 and row 3 the value 0, and its 39th row, at
// 56, ends it.
INSTANTIATE_TEST_SUITE_P(PortalMapBookmark, PresetSheetCells,
                         ::testing::Values(SheetCellsCase{"Yahoo_SearchMap",
                                                          kGroup,
                                                          kMap,
                                                          {
                                                              {7, 9, u"7"},  // the ruler stops short of the width
                                                              {8, 9, u""},
                                                              {6, 10, u"2"},
                                                              {4, 18, u"全国"},
                                                              {5, 18, u""},
                                                              {4, 31, u"東京"},
                                                              {5, 31, u"13"},
                                                              {4, 65, u"沖縄"},  // the prefectures fill the sheet
                                                              {5, 65, u"47"},
                                                              {1, 65, u"47"},
                                                              {6, 19, u"住所"},
                                                              {7, 19, u"80"},
                                                              {6, 21, u"飲食店"},
                                                              {7, 21, u"0"},
                                                              {6, 23, u"警察、消防"},
                                                              {6, 56, u"その他の施設"},
                                                              {7, 56, u"35"},
                                                              {6, 57, u""},
                                                          }},
                                           SheetCellsCase{"Yahoo_AddBookmark",
                                                          kGroup,
                                                          kBookmark,
                                                          {
                                                              {7, 9, u"7"},  // two parameters, yet the ruler runs to 7
                                                              {8, 9, u""},
                                                              {4, 10, u"1"},
                                                              {6, 10, u""},
                                                              {2, 16, u"{Title}"},
                                                              {5, 17, u"○"},
                                                              {12, 8, u""},
                                                              {1, 23, u"5"},
                                                              {2, 23, u""},
                                                          }}),
                         CaseName());

// New entries hold defaults: the map gets an empty keyword and both lists on row "0", the bookmark
// gets "{Title}" for the Fix and an empty URL. The insert position and context copy the load case:
// 0 and 0x10 for the map, 1 and 0x1 for the bookmark.
INSTANTIATE_TEST_SUITE_P(PortalMapBookmark, PresetNewEntry,
                         ::testing::Values(NewEntryCase{.name = "Yahoo_SearchMap",
                                                        .group = kGroup,
                                                        .title = kMap,
                                                        .text = u"Yahoo!地図情報検索",
                                                        .parameters = {u"", u"0", u"0"},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256},
                                           NewEntryCase{.name = "Yahoo_AddBookmark",
                                                        .group = kGroup,
                                                        .title = kBookmark,
                                                        .text = u"Yahoo!ブックマークに追加",
                                                        .parameters = {u"{Title}", u""},
                                                        .unused = {},
                                                        .insertPosition = 1,
                                                        .context = 0x1,
                                                        .launcherOpenMode = 256}),
                         CaseName());

// The map's keyword goes out EUC-encoded: 東京 becomes four bytes, two per kanji, and each
// half-width katakana becomes two bytes led by %8E, with the blank as "+". Prefecture values match
// their row in these cases, but kind values do not: row 28 sends gc=25. The bookmark sends t= even
// with no page title, but drops u= for an empty page value. It encodes both as UTF-8, with ":",
// "/", "?" and "=" escaped. Members left out of a designated-initializer case take their defaults,
// so BookmarkEmptyTitleStillSendsT has no page title.
INSTANTIATE_TEST_SUITE_P(
    PortalMapBookmark, PresetAddress,
    ::testing::Values(
        AddressCase{"MapDefaults", kGroup, kMap, u"abc", MapSearch(u"?p=abc")},
        AddressCase{"MapKeywordAsEuc", kGroup, kMap, u"東京", MapSearch(u"?p=%C5%EC%B5%FE")},
        AddressCase{"MapHalfWidthKatakanaAndBlank", kGroup, kMap, u"ｶ ﾅ", MapSearch(u"?p=%8E%B6+%8E%C5")},
        AddressCase{
            "MapPrefectureAndKind", kGroup, kMap, u"abc", MapSearch(u"?p=abc&ac=13&gc=25"), {{1, u"13"}, {2, u"28"}}},
        AddressCase{"MapKindAddress", kGroup, kMap, u"abc", MapSearch(u"?p=abc&gc=80"), {{2, u"1"}}},
        AddressCase{"MapKindPostcode", kGroup, kMap, u"abc", MapSearch(u"?p=abc&gc=90"), {{2, u"2"}}},
        AddressCase{"MapKindRestaurant", kGroup, kMap, u"abc", MapSearch(u"?p=abc&gc=0"), {{2, u"3"}}},
        AddressCase{"MapLastPrefecture", kGroup, kMap, u"abc", MapSearch(u"?p=abc&ac=47"), {{1, u"47"}}},
        AddressCase{"MapEmptyPageValueIsTheBareHead", kGroup, kMap, u"", MapSearch(u"")},
        AddressCase{"MapEmptyKeywordPrefectureOpensTheQuery", kGroup, kMap, u"", MapSearch(u"?ac=1"), {{1, u"1"}}},
        AddressCase{.name = "BookmarkTitleAndAddress",
                    .group = kGroup,
                    .title = kBookmark,
                    .page = u"xyz",
                    .expected = Showpopup(u"?t=abc&u=xyz"),
                    .pageTitle = u"abc"},
        AddressCase{.name = "BookmarkEncodesBothAsUtf8",
                    .group = kGroup,
                    .title = kBookmark,
                    .page = u"http://a.example/p?q=1",
                    .expected = Showpopup(u"?t=%E9%A1%8C+%E5%90%8D&u=http%3A%2F%2Fa.example%2Fp%3Fq%3D1"),
                    .pageTitle = u"題 名"},
        AddressCase{.name = "BookmarkEmptyTitleStillSendsT",
                    .group = kGroup,
                    .title = kBookmark,
                    .page = u"xyz",
                    .expected = Showpopup(u"?t=&u=xyz")},
        AddressCase{.name = "BookmarkNothingButTheTitle",
                    .group = kGroup,
                    .title = kBookmark,
                    .page = u"",
                    .expected = Showpopup(u"?t=abc"),
                    .pageTitle = u"abc"}),
    CaseName());

// In the editor the title placeholder stays as it is written.
INSTANTIATE_TEST_SUITE_P(
    PortalMapBookmark, PresetPanelAddress,
    ::testing::Values(PanelCase{"BookmarkSearchText", kGroup, kBookmark, u"abc", Showpopup(u"?t={Title}&u=abc")},
                      PanelCase{"BookmarkEmptySearchBox", kGroup, kBookmark, u"", Showpopup(u"?t={Title}")},
                      PanelCase{"MapSearchText", kGroup, kMap, u"東京", MapSearch(u"?p=%C5%EC%B5%FE")}),
    CaseName());

}  // namespace
}  // namespace kb::test
