// The encyclopedia's article for the page value, and the second video site's search,
// whose host is put together from a country's label and a fixed rest.
#include "tests/presets/PresetCases.h"

#include "catalogue/Sites.h"

namespace kb::test {
namespace {

// The group of the encyclopedia preset.
constexpr std::u16string_view kWikipedia = u"ウィキペディア";
// The encyclopedia's search title, looked up under kWikipedia.
constexpr std::u16string_view kSearch = u"検索";
// The group of the video search preset.
constexpr std::u16string_view kNiconico = u"ニコニコ動画";
// The video search title, looked up under kNiconico.
constexpr std::u16string_view kMovie = u"動画検索";

// Expectations read the video site's domain from the catalogue instead of spelling it out. If the
// key is missing, value_or yields an empty domain and every expected host loses its middle part.
std::u16string Domain() { return std::u16string(catalogue::LookUpSite(u"second-video-site-domain").value_or(u"")); }
// The search address on the country site `label`.
std::u16string NicoSearch(std::u16string_view label, std::u16string_view text) {
    return u"http://" + std::u16string(label) + u"." + Domain() + u"/search/" + std::u16string(text);
}
// Article("") is the preset's header itself, and any title is appended right after "/wiki/".
std::u16string Article(std::u16string_view title) { return Http(u"wikipedia-ja", u"/wiki/") + std::u16string(title); }

INSTANTIATE_TEST_SUITE_P(EncyclopediaVideo, PresetLoads,
                         ::testing::Values(
                             LoadedPreset{
                                 .name = "Wikipedia_Search",
                                 .group = kWikipedia,
                                 .title = kSearch,
                                 .lines = 20,
                                 .width = 16,
                                 .sheetGroup = u"ウィキペディア",
                                 .version = 0.03f,
                                 .top = Http(u"wikipedia-ja", u"/"),
                                 .settings = u"",
                                 .guide = Article(u"%E3%82%A6%E3%82%A3%E3%82%AD%E3%83%9A%E3%83%87%E3%82%A3%E3%82%A2"),
                                 .header = Article(u""),
                                 .encoding = UrlEncodingCode::Utf8,
                                 .menuText = u"Wikipedia検索",
                                 .defaultContext = 0x10,
                                 .offeredContext = 0x30,
                                 .precedence = u"テキスト>リンク",
                                 .names = {u"キーワード,"},
                                 .kinds = {u"Text"},
                                 .insertPosition = 0,
                                 .choices = {{-1, 0}},
                             },
                             LoadedPreset{
                                 .name = "Niconico_SearchMovie",
                                 .group = kNiconico,
                                 .title = kMovie,
                                 .lines = 22,
                                 .width = 16,
                                 .sheetGroup = u"ニコニコ動画",
                                 .version = 0.01f,
                                 .top = u"http://www." + Domain() + u"/",
                                 .settings = u"http://www." + Domain() + u"/my",
                                 .guide = Article(u"%E3%83%8B%E3%82%B3%E3%83%8B%E3%82%B3%E5%8B%95%E7%94%BB"),
                                 .header = u"http://",
                                 .encoding = UrlEncodingCode::Utf8,
                                 .menuText = u"ニコニコ動画検索",
                                 .defaultContext = 0x10,
                                 .offeredContext = 0x30,
                                 .precedence = u"テキスト>リンク",
                                 .names = {u"国,", u"ドメイン,", u"キーワード,"},
                                 .kinds = {u"Combo", u"Fix", u"Text"},
                                 .insertPosition = 2,
                                 .choices = {{0, 4}, {-1, 0}, {-1, 0}},
                             }),
                         CaseName());

// Each cell is (column, row, value). The encyclopedia's ruler stops at column 3, and row 19 column
// 1 holds "1". In the video sheet, row 16 column 4 holds the fixed domain tail, and the last row
// holds the last country choice, label and value "es".
INSTANTIATE_TEST_SUITE_P(EncyclopediaVideo, PresetSheetCells,
                         ::testing::Values(SheetCellsCase{"Wikipedia_Search",
                                                          kWikipedia,
                                                          kSearch,
                                                          {
                                                              {3, 9, u"3"},  // the ruler stops at 3
                                                              {4, 9, u""},
                                                              {2, 14, u""},
                                                              {1, 19, u"1"},
                                                          }},
                                           SheetCellsCase{"Niconico_SearchMovie",
                                                          kNiconico,
                                                          kMovie,
                                                          {
                                                              {7, 9, u"7"},
                                                              {4, 16, u"." + Domain() + u"/search/"},
                                                              {2, 21, u"スペイン"},
                                                              {3, 21, u"es"},
                                                          }}),
                         CaseName());

// A new video entry starts with country choice "0", the fixed "." + domain + "/search/" tail and
// an empty keyword. The encyclopedia entry has only the empty keyword.
INSTANTIATE_TEST_SUITE_P(EncyclopediaVideo, PresetNewEntry,
                         ::testing::Values(NewEntryCase{.name = "Wikipedia_Search",
                                                        .group = kWikipedia,
                                                        .title = kSearch,
                                                        .text = u"Wikipedia検索",
                                                        .parameters = {u""},
                                                        .unused = {},
                                                        .insertPosition = 0,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256},
                                           NewEntryCase{.name = "Niconico_SearchMovie",
                                                        .group = kNiconico,
                                                        .title = kMovie,
                                                        .text = u"ニコニコ動画検索",
                                                        .parameters = {u"0", u"." + Domain() + u"/search/", u""},
                                                        .unused = {},
                                                        .insertPosition = 2,
                                                        .context = 0x10,
                                                        .launcherOpenMode = 256}),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(
    EncyclopediaVideo, PresetAddress,
    ::testing::Values(AddressCase{"ArticleAbc", kWikipedia, kSearch, u"abc", Article(u"abc")},
                      AddressCase{"ArticleBlank", kWikipedia, kSearch, u"a b", Article(u"a+b")},
                      AddressCase{"ArticleKanji", kWikipedia, kSearch, u"猫", Article(u"%E7%8C%AB")},
                      AddressCase{"ArticleEmptyIsTheHead", kWikipedia, kSearch, u"", Article(u"")},
                      AddressCase{"VideoJapan", kNiconico, kMovie, u"abc", NicoSearch(u"www", u"abc")},
                      AddressCase{"VideoTaiwan", kNiconico, kMovie, u"abc", NicoSearch(u"tw", u"abc"), {{0, u"1"}}},
                      AddressCase{"VideoGermany", kNiconico, kMovie, u"abc", NicoSearch(u"de", u"abc"), {{0, u"2"}}},
                      AddressCase{"VideoSpain", kNiconico, kMovie, u"abc", NicoSearch(u"es", u"abc"), {{0, u"3"}}},
                      AddressCase{"VideoKanji", kNiconico, kMovie, u"猫 a", NicoSearch(u"www", u"%E7%8C%AB+a")},
                      AddressCase{"VideoEmptyEndsWithThePath", kNiconico, kMovie, u"", NicoSearch(u"www", u"")}),
    CaseName());

}  // namespace
}  // namespace kb::test
