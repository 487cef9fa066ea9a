// A video site's search, the selected text opened as an address, and a social bookmark
// that sends the page address unencoded as its whole query.
#include "tests/presets/PresetCases.h"

namespace kb::test {
namespace {

// Group and title pairs for the three presets; the sheets carry their own group text separately
// (sheetGroup), which for the bookmark's group はてな is "Hatena".
constexpr std::u16string_view kYouTube = u"YouTube";
constexpr std::u16string_view kMovie = u"動画検索";
constexpr std::u16string_view kOther = u"その他";
// Title of the preset that opens the selected text itself as the address, with no header.
constexpr std::u16string_view kTextToUrl = u"テキストをURLとしてアクセス";
constexpr std::u16string_view kHatena = u"はてな";
// The bookmark's title; its loaded menu text is longer, "はてなブックマークに追加".
constexpr std::u16string_view kBookmark = u"ブックマーク追加";

// Expected results address: the results path with "?" and the raw query appended, so the cases
// below write their queries exactly as they appear in the address.
std::u16string Results(std::u16string_view query) { return Http(u"video-site", u"/results?") + std::u16string(query); }
// Expected bookmark address: the append path followed by rest unchanged; Append(u"") is the loaded
// header itself.
std::u16string Append(std::u16string_view rest) { return Http(u"bookmark-service", u"/append") + std::u16string(rest); }

// In choices each pair chains into the next: the video search's two lists run rows 0 to 3 and 4 to
// 5, and a text parameter has -1 with a count of 0. The bookmark defaults to context 0x1 rather
// than text selection and has no precedence text; the text preset has no addresses at all.
INSTANTIATE_TEST_SUITE_P(VideoTextBookmark, PresetLoads,
                         ::testing::Values(
                             LoadedPreset{
                                 .name = "YouTube_SearchMovie",
                                 .group = kYouTube,
                                 .title = kMovie,
                                 .lines = 22,
                                 .width = 16,
                                 .sheetGroup = u"YouTube",
                                 .version = 0.05f,
                                 .top = Http(u"video-site", u"/"),
                                 .settings = u"",
                                 .guide = Http(u"wikipedia-ja", u"/wiki/YouTube"),
                                 .header = Http(u"video-site", u"/results"),
                                 .encoding = UrlEncodingCode::Utf8,
                                 .menuText = u"YouTube動画検索",
                                 .defaultContext = 0x10,
                                 .offeredContext = 0x30,
                                 .precedence = u"テキスト>リンク",
                                 .names = {u"キーワード,", u"検索タイプ,", u"アダルトフィルタ,"},
                                 .kinds = {u"Text", u"Combo", u"Combo"},
                                 .insertPosition = 0,
                                 .choices = {{-1, 0}, {0, 4}, {4, 2}},
                             },
                             LoadedPreset{
                                 .name = "Miscellaneous_TextToURL",
                                 .group = kOther,
                                 .title = kTextToUrl,
                                 .lines = 36,
                                 .width = 16,
                                 .sheetGroup = u"その他",
                                 .version = 0.02f,
                                 .top = u"",
                                 .settings = u"",
                                 .guide = u"",
                                 .header = u"",
                                 .encoding = UrlEncodingCode::NoEncode,
                                 .menuText = u"テキストをURLとしてアクセス",
                                 .defaultContext = 0x10,
                                 .offeredContext = 0x30,
                                 .precedence = u"テキスト>リンク",
                                 .names = {u"テキスト,"},
                                 .kinds = {u"Text"},
                                 .insertPosition = 0,
                                 .choices = {{-1, 0}},
                             },
                             LoadedPreset{
                                 .name = "Hatena_AddBookmark",
                                 .group = kHatena,
                                 .title = kBookmark,
                                 .lines = 20,
                                 .width = 16,
                                 .sheetGroup = u"Hatena",
                                 .version = 0.03f,
                                 .top = Http(u"bookmark-service", u"/"),
                                 .settings = u"",
                                 .guide = Http(u"wikipedia-ja",
                                               u"/wiki/%E3%81%AF%E3%81%A6%E3%81%AA_(%E4%BC%81%E6%A5%AD)"),
                                 .header = Append(u""),
                                 .encoding = UrlEncodingCode::NoEncode,
                                 .menuText = u"はてなブックマークに追加",
                                 .defaultContext = 0x1,
                                 .offeredContext = 0x21,
                                 .precedence = u"",
                                 .names = {u"URL,"},
                                 .kinds = {u"Text"},
                                 .insertPosition = 0,
                                 .choices = {{-1, 0}},
                             }),
                         CaseName());

// Cells are (column, row, text). The ruler in row 9 stops at 1 + 2 × parameters, 7 for three and 3
// for one, with the next column empty. The video search's parameter 2 defaults to "1" at (6, 16),
// as its new entry does, and its choice rows from row 18 pair display and value, the first value
// empty. The text preset's (3, 15) holds ComplementUrl, the completion the address cases trace.
INSTANTIATE_TEST_SUITE_P(
    VideoTextBookmark, PresetSheetCells,
    ::testing::Values(SheetCellsCase{"YouTube_SearchMovie",
                                     kYouTube,
                                     kMovie,
                                     {
                                         {7, 9, u"7"},
                                         {8, 9, u""},
                                         {4, 18, u"すべて"},
                                         {5, 18, u""},
                                         {4, 21, u"再生リスト"},
                                         {5, 21, u"search_playlists"},
                                         {6, 16, u"1"},
                                         {6, 13, u"未成年には不適切な可能性のある動画をフィルタにかけられます。"},
                                     }},
                      SheetCellsCase{"Miscellaneous_TextToURL",
                                     kOther,
                                     kTextToUrl,
                                     {
                                         {3, 9, u"3"},
                                         {4, 9, u""},
                                         {2, 13, u"実行ファイルを選択します。"},
                                         {2, 14, u""},
                                         {3, 15, u"ComplementUrl"},
                                         {2, 18, u""},
                                         {1, 35, u"17"},
                                     }},
                      SheetCellsCase{"Hatena_AddBookmark",
                                     kHatena,
                                     kBookmark,
                                     {
                                         {2, 14, u"&"},
                                         {3, 9, u"3"},
                                         {4, 9, u""},
                                         {1, 19, u"1"},
                                     }}),
    CaseName());

// Each new entry takes its preset's defaults as parameters and its default context. Only the text
// preset, which has no header, expects 0 in launcher mode; the other two expect 256.
INSTANTIATE_TEST_SUITE_P(VideoTextBookmark, PresetNewEntry,
                         ::testing::Values(NewEntryCase{.name = "YouTube_SearchMovie",
                                                        .group = kYouTube,
                                                        .title = kMovie,
                                                        .text = u"YouTube動画検索",
                                                        .parameters = {u"", u"0", u"1"},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256},
                                           // No address head: a new entry opens in a new window
                                           // also in launcher mode.
                                           NewEntryCase{.name = "Miscellaneous_TextToURL",
                                                        .group = kOther,
                                                        .title = kTextToUrl,
                                                        .text = u"テキストをURLとしてアクセス",
                                                        .parameters = {u""},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 0},
                                           NewEntryCase{.name = "Hatena_AddBookmark",
                                                        .group = kHatena,
                                                        .title = kBookmark,
                                                        .text = u"はてなブックマークに追加",
                                                        .parameters = {u""},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x1,
                                                        .launcherOpenMode = 256}),
                         CaseName());

// The text-as-address preset: the page value, its scheme completed, is the address.
AddressCase TextToUrl(const char* name, std::u16string_view page, std::u16string expected) {
    // Case for the text preset with no parameter changes, so only the page value shapes the
    // address.
    return AddressCase{name, kOther, kTextToUrl, page, std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    VideoTextBookmark, PresetAddress,
    ::testing::Values(
        AddressCase{"VideoDefaults", kYouTube, kMovie, u"abc", Results(u"search_query=abc&safe_search=off")},
        AddressCase{"VideoType",
                    kYouTube,
                    kMovie,
                    u"abc",
                    Results(u"search_query=abc&search_type=videos&safe_search=off"),
                    {{1, u"1"}}},
        AddressCase{
            "VideoFilterOn", kYouTube, kMovie, u"abc", Results(u"search_query=abc&safe_search=on"), {{2, u"0"}}},
        AddressCase{"VideoBlank", kYouTube, kMovie, u"a b", Results(u"search_query=a+b&safe_search=off")},
        AddressCase{"VideoKanji", kYouTube, kMovie, u"猫", Results(u"search_query=%E7%8C%AB&safe_search=off")},
        AddressCase{"VideoEmptyPageValue", kYouTube, kMovie, u"", Results(u"safe_search=off")},
        TextToUrl("TextBare", u"abc", u"http://abc"), TextToUrl("TextTtp", u"ttp://abc", u"http://abc"),
        TextToUrl("TextTp", u"tp://abc", u"http://abc"), TextToUrl("TextP", u"p://abc", u"http://abc"),
        TextToUrl("TextColonSlashes", u"://abc", u"http://abc"), TextToUrl("TextSlashes", u"//abc", u"http://abc"),
        TextToUrl("TextSlash", u"/abc", u"http://abc"), TextToUrl("TextTtps", u"ttps://abc", u"https://abc"),
        TextToUrl("TextTps", u"tps://abc", u"https://abc"), TextToUrl("TextS", u"s://abc", u"https://abc"),
        TextToUrl("TextHttp", u"http://abc", u"http://abc"), TextToUrl("TextHttps", u"https://abc", u"https://abc"),
        TextToUrl("TextFtp", u"ftp:abc", u"ftp:abc"), TextToUrl("TextFile", u"file:abc", u"file:abc"),
        TextToUrl("TextSchemeCaseCounts", u"HTTP://abc", u"http://HTTP://abc"),
        TextToUrl("TextBlankAndKanjiUnencoded", u"a b/日本", u"http://a b/日本"),
        TextToUrl("TextBracketedAmpersand", u"x[&]y", u"http://x&y"),
        TextToUrl("TextLeadingAmpersandGetsTheScheme", u"&x=1", u"http://&x=1"),
        TextToUrl("TextEmptyIsNoAddress", u"", u""),
        AddressCase{"BookmarkPageAddressUnencoded", kHatena, kBookmark, u"http://a/b?c=1&d=2",
                    Append(u"?http://a/b?c=1&d=2")},
        AddressCase{"BookmarkEmptyPageValue", kHatena, kBookmark, u"", Append(u"")}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(VideoTextBookmark, PresetPanelAddress,
                         ::testing::Values(PanelCase{"TextSearchText", kOther, kTextToUrl, u"//abc", u"http://abc"},
                                           PanelCase{"TextEmptySearchBox", kOther, kTextToUrl, u"", u""},
                                           PanelCase{"BookmarkSearchText", kHatena, kBookmark, u"http://a/?b=1",
                                                     Append(u"?http://a/?b=1")}),
                         CaseName());

}  // namespace
}  // namespace kb::test
