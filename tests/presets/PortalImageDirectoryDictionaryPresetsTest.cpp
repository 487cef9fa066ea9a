// The portal's image, registered-site and dictionary searches: a UTF-8 keyword, lists
// whose values go out unencoded, and the fixed "&ei=UTF-8" that ends every address.
#include "tests/presets/PresetCases.h"

namespace kb::test {
namespace {

// Feeds the portal's image, registered-site and dictionary presets to the shared preset suites.
// The cases cover how each preset loads from its sheet, chosen cells of that sheet, the entry a
// new menu item gets, and the addresses requests build from a page value with optional parameter
// changes. Portal fills the fields the three presets share, so each load case lists only its
// addresses, names, kinds and lists. All three send a UTF-8 keyword and end with the Fix
// parameter's "&ei=UTF-8". The registered-site search also shows a list value with blanks going
// out as written, not encoded.
constexpr std::u16string_view kGroup = u"YAHOO";
constexpr std::u16string_view kImage = u"画像検索";
constexpr std::u16string_view kCategory = u"登録サイト検索";
constexpr std::u16string_view kDictionary = u"辞書検索";

// Each helper puts a query behind its search's head, which already ends in "?".
// ImageEmptyPageValue shows that with no keyword the query starts right at ty=, with no stray "&".
std::u16string Image(std::u16string_view query) {
    return Http(u"portal-image-search", u"/search?") + std::u16string(query);
}
// The registered-site search shares the web search's host but uses the /search/dir path.
std::u16string Category(std::u16string_view query) {
    return Http(u"portal-web-search", u"/search/dir?") + std::u16string(query);
}
// The dictionary head is /dsearch, the same path its load case gives as header.
std::u16string Dictionary(std::u16string_view query) {
    return Http(u"portal-dictionary", u"/dsearch?") + std::u16string(query);
}

// Builds a load case from the per-preset parts over fixed common values: 33 sheet lines, width 16,
// UTF-8, default context 0x10 within offered 0x30, and the page value inserted at parameter 0.
// Each choices pair is a start row and a row count in one list shared by all parameters, with -1
// and 0 where a parameter has no list. For example, the image search's {0,3},{3,3},{6,6} give 12
// rows in all, each start being the previous start plus its count.
LoadedPreset Portal(const char* name, std::u16string_view title, std::u16string top, std::u16string settings,
                    std::u16string header, std::u16string_view menuText, std::vector<std::u16string_view> names,
                    std::vector<std::u16string_view> kinds, std::vector<std::pair<int, int>> choices) {
    return LoadedPreset{
        .name = name,
        .group = kGroup,
        .title = title,
        .lines = 33,
        .width = 16,
        .sheetGroup = u"Yahoo",
        .version = 0.03f,
        .top = std::move(top),
        .settings = std::move(settings),
        .guide = Http(u"wikipedia-ja", u"/wiki/Yahoo!_JAPAN"),
        .header = std::move(header),
        .encoding = UrlEncodingCode::Utf8,
        .menuText = menuText,
        .defaultContext = 0x10,
        .offeredContext = 0x30,
        .precedence = u"テキスト>リンク",
        .names = std::move(names),
        .kinds = std::move(kinds),
        .insertPosition = 0,
        .choices = std::move(choices),
    };
}

// Names are written "name,sub-name"; a leading comma, as in ",演算子", leaves the name empty and
// keeps only the sub-name. Every preset ends with a list-less Fix parameter, the one that sends
// ei=UTF-8, and only the dictionary has an empty settings address.
INSTANTIATE_TEST_SUITE_P(
    PortalImageDirectoryDictionary, PresetLoads,
    ::testing::Values(
        Portal("Yahoo_SearchImage", kImage, Http(u"portal-web-search", u"/images"),
               Http(u"portal-image-search", u"/mmsfilter/"), Http(u"portal-image-search", u"/search"),
               u"Yahoo!画像検索",
               {u"キーワード,すべて含む", u",演算子", u"画像の色,", u"表示件数,", u"文字エンコード,"},
               {u"Text", u"Combo", u"Combo", u"Combo", u"Fix"}, {{-1, 0}, {0, 3}, {3, 3}, {6, 6}, {-1, 0}}),
        Portal("Yahoo_SearchCategory", kCategory, Http(u"portal-directory", u"/"),
               Http(u"portal-web-search", u"/search/preferences"), Http(u"portal-web-search", u"/search/dir"),
               u"Yahoo!登録サイト検索",
               {u"キーワード,すべて含む", u",一つは含む", u",含めない", u"カテゴリ,", u"表示件数,", u"文字エンコード,"},
               {u"Text", u"Text", u"Text", u"Combo", u"Combo", u"Fix"},
               {{-1, 0}, {-1, 0}, {-1, 0}, {0, 15}, {15, 6}, {-1, 0}}),
        Portal("Yahoo_SearchDictionary", kDictionary, Http(u"portal-dictionary", u"/"), u"",
               Http(u"portal-dictionary", u"/dsearch"), u"Yahoo!辞書検索",
               {u"キーワード,", u"検索条件,", u"辞書,", u"文字エンコード,"}, {u"Text", u"Combo", u"Combo", u"Fix"},
               {{-1, 0}, {0, 5}, {5, 5}, {-1, 0}})),
    CaseName());

// Cells are column, row and text. Row 9 is a ruler that numbers its columns up to twice the
// parameter count plus one (5 parameters give 11, 6 give 13, 4 give 9); row 13 holds descriptions
// and row 16 defaults. Parameter k uses columns 2k+2 and 2k+3, whose lists start at row 18 with
// each choice name beside its value. So "72件ずつ" at column 8, row 23 is row 5 of parameter 3, which
// ImageOperatorAndCount selects with "5"; column 1 numbers those rows, reaching 14 on the last of
// 33 lines.
INSTANTIATE_TEST_SUITE_P(
    PortalImageDirectoryDictionary, PresetSheetCells,
    ::testing::Values(SheetCellsCase{"Yahoo_SearchImage",
                                     kGroup,
                                     kImage,
                                     {
                                         {11, 9, u"11"},  // the ruler ends at the last parameter
                                         {12, 9, u""},
                                         {4, 13, u"少なくとも一つは含めるキーワードです。"},
                                         {6, 18, u"すべて"},
                                         {7, 18, u""},
                                         {8, 23, u"72件ずつ"},
                                         {1, 32, u"14"},
                                     }},
                      SheetCellsCase{"Yahoo_SearchCategory",
                                     kGroup,
                                     kCategory,
                                     {
                                         {13, 9, u"13"},
                                         {14, 9, u""},
                                         {4, 13, u"少なくとも一つは含めるキーワードです。"},
                                         {5, 17, u"×"},
                                         {8, 18, u"すべてのカテゴリ"},
                                         {9, 19, u"Business and Economy"},
                                         {8, 32, u"各種資料と情報源"},  // the only list that fills all 15 rows
                                         {9, 32, u"Reference"},
                                     }},
                      SheetCellsCase{"Yahoo_SearchDictionary",
                                     kGroup,
                                     kDictionary,
                                     {
                                         {9, 9, u"9"},
                                         {10, 9, u""},
                                         {6, 18, u"すべての辞書"},
                                         {7, 18, u"2"},
                                         {8, 16, u"UTF-8"},
                                         {6, 23, u""},
                                     }}),
    CaseName());

// A new entry takes each parameter's default: empty for text, "0" for a list's first row and the
// Fix's "UTF-8", along with the preset's menu text and default context. The registered-site
// search's extra text lists 1 and 2 start with their use flag off, which is why
// CategoryTypedButOff sends neither.
INSTANTIATE_TEST_SUITE_P(PortalImageDirectoryDictionary, PresetNewEntry,
                         ::testing::Values(NewEntryCase{.name = "Yahoo_SearchImage",
                                                        .group = kGroup,
                                                        .title = kImage,
                                                        .text = u"Yahoo!画像検索",
                                                        .parameters = {u"", u"0", u"0", u"0", u"UTF-8"},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256},
                                           NewEntryCase{.name = "Yahoo_SearchCategory",
                                                        .group = kGroup,
                                                        .title = kCategory,
                                                        .text = u"Yahoo!登録サイト検索",
                                                        .parameters = {u"", u"", u"", u"0", u"0", u"UTF-8"},
                                                        .unused = {1, 2},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256},
                                           NewEntryCase{.name = "Yahoo_SearchDictionary",
                                                        .group = kGroup,
                                                        .title = kDictionary,
                                                        .text = u"Yahoo!辞書検索",
                                                        .parameters = {u"", u"0", u"0", u"UTF-8"},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256}),
                         CaseName());

// Cases give a name, the preset, the page value and the expected address, then optional parameter
// values as index and text, and the parameters to tick. The page value fills p= or va=; blanks
// become "+", kanji become percent-encoded UTF-8, and an empty page value drops the pair. A list
// sends its selected row's value: the colour list's first row has no value, so imt appears only
// from row 1 on, while ty, n, r, stype and dtype appear in every case here. Dictionary values
// follow no row order: row 4 gives dtype=3, row 2 gives 5.
INSTANTIATE_TEST_SUITE_P(
    PortalImageDirectoryDictionary, PresetAddress,
    ::testing::Values(
        AddressCase{"ImageDefaults", kGroup, kImage, u"abc", Image(u"p=abc&ty=all&n=12&ei=UTF-8")},
        AddressCase{"ImageColour", kGroup, kImage, u"abc", Image(u"p=abc&ty=all&imt=color&n=12&ei=UTF-8"), {{2, u"1"}}},
        AddressCase{"ImageOperatorAndCount",
                    kGroup,
                    kImage,
                    u"abc",
                    Image(u"p=abc&ty=phrase&imt=gray&n=72&ei=UTF-8"),
                    {{1, u"2"}, {2, u"2"}, {3, u"5"}}},
        AddressCase{"ImageBlank", kGroup, kImage, u"a b", Image(u"p=a+b&ty=all&n=12&ei=UTF-8")},
        AddressCase{"ImageKanji", kGroup, kImage, u"猫", Image(u"p=%E7%8C%AB&ty=all&n=12&ei=UTF-8")},
        AddressCase{"ImageEmptyPageValue", kGroup, kImage, u"", Image(u"ty=all&n=12&ei=UTF-8")},
        AddressCase{"CategoryDefaults", kGroup, kCategory, u"abc", Category(u"va=abc&r=all&n=10&ei=UTF-8")},
        AddressCase{"CategoryValueUnencoded",
                    kGroup,
                    kCategory,
                    u"abc",
                    Category(u"va=abc&r=Business and Economy&n=10&ei=UTF-8"),
                    {{3, u"1"}}},
        AddressCase{"CategoryOneOfTicked",
                    kGroup,
                    kCategory,
                    u"abc",
                    Category(u"va=abc&vo=x+y&r=all&n=10&ei=UTF-8"),
                    {{1, u"x y"}},
                    {1}},
        AddressCase{"CategoryBothListsTicked",
                    kGroup,
                    kCategory,
                    u"abc",
                    Category(u"va=abc&vo=x&ve=%E7%8C%AB&r=Reference&n=100&ei=UTF-8"),
                    {{1, u"x"}, {2, u"猫"}, {3, u"14"}, {4, u"5"}},
                    {1, 2}},
        AddressCase{"CategoryTypedButOff",
                    kGroup,
                    kCategory,
                    u"abc",
                    Category(u"va=abc&r=all&n=10&ei=UTF-8"),
                    {{1, u"x"}, {2, u"y"}}},
        AddressCase{"DictionaryDefaults", kGroup, kDictionary, u"abc", Dictionary(u"p=abc&stype=0&dtype=2&ei=UTF-8")},
        AddressCase{"DictionaryKanji", kGroup, kDictionary, u"辞書",
                    Dictionary(u"p=%E8%BE%9E%E6%9B%B8&stype=0&dtype=2&ei=UTF-8")},
        AddressCase{"DictionaryListsOutOfOrder",
                    kGroup,
                    kDictionary,
                    u"abc",
                    Dictionary(u"p=abc&stype=4&dtype=3&ei=UTF-8"),
                    {{1, u"4"}, {2, u"4"}}},
        AddressCase{"DictionaryThesaurus",
                    kGroup,
                    kDictionary,
                    u"abc",
                    Dictionary(u"p=abc&stype=0&dtype=5&ei=UTF-8"),
                    {{2, u"2"}}}),
    CaseName());

}  // namespace
}  // namespace kb::test
