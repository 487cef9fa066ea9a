// The search engine's image, video and book searches and its two translation presets:
// their sheets' telling cells, what the loader makes of them, and the addresses a new
// entry made from each builds.
#include <gtest/gtest.h>

#include "catalogue/Presets.h"
#include "engine/Project.h"
#include "platform/CodePage.h"
#include "tests/presets/PresetTesting.h"

namespace kb {
namespace {

using test::ParameterChange;

constexpr std::u16string_view kGroup = u"Google";
constexpr std::u16string_view kImage = u"イメージ検索";
constexpr std::u16string_view kVideo = u"ビデオ検索";
constexpr std::u16string_view kBook = u"ブック検索";
constexpr std::u16string_view kTranslate = u"ウェブページ翻訳";
// Titles are exact sheet keys in the Google group.
constexpr std::u16string_view kTranslateSearch = u"翻訳検索";

// The raw grid is read without loading, and indexed as (column, row).
StringGrid SheetOf(std::u16string_view title) { return test::SheetOf(kGroup, title); }

// ---- The sheets ------------------------------------------------------------------------

struct Shape {
    const char* name;
    std::u16string_view title;
    std::u16string_view id;
    int rows;
    int columns;
    // The number of parameters the loader should report after loading.
    int parameters;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class GoogleServiceSheet : public test::PresetTestWithParam<Shape> {};

TEST_P(GoogleServiceSheet, HasItsSizeAndSharedCells) {
    const Shape& s = GetParam();
    StringGrid sheet = SheetOf(s.title);
    EXPECT_EQ(sheet.Columns(), s.columns);
    EXPECT_EQ(sheet.Rows(), s.rows);
    EXPECT_EQ(sheet(10, 0), s.id);
    EXPECT_EQ(sheet(0, 0), std::u16string(s.title) + u".txt");
    EXPECT_EQ(sheet(1, 0), u"Google");
    // Row 3 holds the guide page in column 11, the footer in column 2 and, on the next row, the
    // redirect.
    EXPECT_EQ(sheet(11, 3), u"http://ja.wikipedia.org/wiki/Google");
    EXPECT_EQ(sheet(2, 3), u"") << "no footer";
    EXPECT_EQ(sheet(2, 4), u"") << "no redirect";
    EXPECT_EQ(sheet(2, 6), u"UTF-8");
    EXPECT_EQ(sheet(4, 6), u"No-Encode");

    ASSERT_TRUE(LoadPreset(kGroup, s.title));
    EXPECT_EQ(CurrentPreset.ParamName.Count(), s.parameters);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, 0) << "the first parameter receives the page input";
    EXPECT_EQ(CurrentPreset.ParamEncoding, UrlEncodingCode::Utf8);
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
}

// The two translation sheets share a 53-by-16 shape with three parameters each.
INSTANTIATE_TEST_SUITE_P(, GoogleServiceSheet,
                         ::testing::Values(Shape{"ImageSearch", kImage, u"Google_SearchImage", 29, 20, 9},
                                           Shape{"VideoSearch", kVideo, u"Google_SearchVideo", 52, 16, 7},
                                           Shape{"BookSearch", kBook, u"Google_SearchBook", 62, 28, 13},
                                           Shape{"PageTranslation", kTranslate, u"Google_Translate", 53, 16, 3},
                                           Shape{"TranslatedSearch", kTranslateSearch, u"Google_TranslateSearch", 53,
                                                 16, 3}),
                         test::CaseName());

struct Cell {
    const char* name;
    std::u16string_view title;
    int row;
    int column;
    std::u16string_view value;
};
void PrintTo(const Cell& c, std::ostream* os) { *os << c.name; }

class GoogleServiceCell : public ::testing::TestWithParam<Cell> {};

TEST_P(GoogleServiceCell, HoldsItsText) {
    const Cell& c = GetParam();
    EXPECT_EQ(SheetOf(c.title)(c.column, c.row), c.value);
}

// Rows are numbered from 19, so row 28 of the image sheet reads 28 - 18 = 10. The video, book and
// translation cases check their last rows (51, 61 and 52) to show that the lists reach the end of
// the sheet.
INSTANTIATE_TEST_SUITE_P(
    , GoogleServiceCell,
    ::testing::Values(
        Cell{"Image_Version", kImage, 1, 2, u"0.02"},
        Cell{"Image_TopPage", kImage, 1, 11, u"http://images.google.co.jp/"},
        Cell{"Image_Header", kImage, 2, 2, u"http://images.google.co.jp/images"},
        Cell{"Image_SettingsPage", kImage, 2, 11, u"http://images.google.co.jp/advanced_image_search?hl=ja"},
        Cell{"Image_MenuText", kImage, 7, 2, u"Googleイメージ検索"},
        Cell{"Image_SearchWordsOpenTheQuery", kImage, 14, 2, u"?as_q="},
        Cell{"Image_ExcludeSubName", kImage, 12, 8, u"関連しない"},
        Cell{"Image_MediumSizeValue", kImage, 20, 13, u"small|medium|large|xlarge"},
        Cell{"Image_FileTypeWithBlank", kImage, 19, 14, u"JPG ファイル"},
        Cell{"Image_LastRowOnlyNumbered", kImage, 28, 1, u"10"},
        Cell{"Image_RulerToTheLastColumn", kImage, 9, 19, u"19"},

        Cell{"Video_TopPage", kVideo, 1, 11, u"http://video.google.co.jp/"},
        Cell{"Video_Header", kVideo, 2, 2, u"http://video.google.co.jp/videosearch"},
        Cell{"Video_SettingsPage", kVideo, 2, 11, u"http://video.google.co.jp/videoadvancedsearch"},
        Cell{"Video_MenuText", kVideo, 7, 2, u"Googleビデオ検索"},
        Cell{"Video_SearchWordsExpression", kVideo, 14, 2, u"&q="},
        Cell{"Video_CountDefaultIsTheLastRow", kVideo, 16, 14, u"4"},
        Cell{"Video_SimplifiedChinese", kVideo, 22, 4, u"中国語 (簡体字)"},
        Cell{"Video_FullWidthTilde", kVideo, 20, 6, u"中 (4 \uFF5E 20 分)"},
        Cell{"Video_CaptionsComment", kVideo, 13, 10, u"クローズド キャプション付きの動画だけを対象とする。"},
        Cell{"Video_LanguagesReachTheLastRow", kVideo, 51, 5, u"lang_tr"},

        Cell{"Book_TopPage", kBook, 1, 11, u"http://books.google.co.jp/"},
        Cell{"Book_Header", kBook, 2, 2, u"http://books.google.co.jp/books"},
        Cell{"Book_SettingsPage", kBook, 2, 11, u"http://books.google.co.jp/advanced_book_search?as_brr=3"},
        Cell{"Book_MenuText", kBook, 7, 2, u"Googleブック検索"},
        Cell{"Book_SearchWordsExpression", kBook, 14, 2, u"&as_q="},
        Cell{"Book_ExcludeSubName", kBook, 12, 8, u"含めない"},
        Cell{"Book_FullWidthDigitInComment", kBook, 13, 10, u"\uFF11ページに表示される件数。"},
        Cell{"Book_FirstLanguage", kBook, 19, 14, u"アイスランド語"},
        Cell{"Book_SimplifiedChinese", kBook, 59, 14, u"中国語（簡体）"},
        Cell{"Book_LanguagesReachTheLastRow", kBook, 61, 15, u"lang_ja"},
        Cell{"Book_ToYearHasOnlyASubName", kBook, 11, 24, u""},
        Cell{"Book_IsbnComment", kBook, 13, 26, u"ISBNは、国際標準図書番号の事で、世界で共通の書籍管理番号です。"},

        Cell{"Translate_TopPage", kTranslate, 1, 11, u"http://www.google.co.jp/translate_t"},
        Cell{"Translate_Header", kTranslate, 2, 2, u"http://translate.google.co.jp/translate"},
        Cell{"Translate_NoSettingsPage", kTranslate, 2, 11, u""},
        Cell{"Translate_SubVersion", kTranslate, 1, 4, u"0.04"},
        Cell{"Translate_MenuText", kTranslate, 7, 2, u"Googleウェブページ翻訳"},
        Cell{"Translate_PageOnByDefault", kTranslate, 8, 2, u"○通常"},
        Cell{"Translate_TextOffered", kTranslate, 8, 6, u"×テキスト"},
        Cell{"Translate_NoPrecedence", kTranslate, 8, 12, u""},
        Cell{"Translate_FullWidthUrl", kTranslate, 11, 2, u"ＵＲＬ"},
        Cell{"Translate_TargetHasOnlyASubName", kTranslate, 11, 6, u""},
        Cell{"Translate_TargetSubName", kTranslate, 12, 6, u"先の言語"},
        Cell{"Translate_AutoDetection", kTranslate, 18, 5, u"auto"},
        Cell{"Translate_LastLanguage", kTranslate, 52, 7, u"ja"},

        Cell{"TranslatedSearch_TopPage", kTranslateSearch, 1, 11, u"http://www.google.co.jp/translate_s"},
        Cell{"TranslatedSearch_Header", kTranslateSearch, 2, 2, u"http://www.google.co.jp/translate_s"},
        Cell{"TranslatedSearch_MenuText", kTranslateSearch, 7, 2, u"Google翻訳検索"},
        Cell{"TranslatedSearch_PageNotOffered", kTranslateSearch, 8, 2, u"ー通常"},
        Cell{"TranslatedSearch_Precedence", kTranslateSearch, 8, 12, u"テキスト>リンク"},
        Cell{"TranslatedSearch_SplitName", kTranslateSearch, 12, 6, u"言語"},
        Cell{"TranslatedSearch_TraditionalChinese", kTranslateSearch, 51, 6, u"中国語(繁体)"},
        Cell{"TranslatedSearch_NoComment", kTranslateSearch, 13, 4, u""}),
    test::CaseName());

// ---- What the loader makes of them -----------------------------------------------------

class GoogleServiceLoad : public test::PresetTest {};

TEST_F(GoogleServiceLoad, VerticalSearchesOfferTextOnAndLinkOff) {
    for (std::u16string_view title : {kImage, kVideo, kBook}) {
        SCOPED_TRACE(ToUtf8(title));
        ASSERT_TRUE(LoadPreset(kGroup, title));
        EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, 0.02f);
        // 16 and 48 are 0x10 and 0x30, the same masks as the web search.
        EXPECT_EQ(CurrentPreset.DefaultContext, 16);
        EXPECT_EQ(CurrentPreset.OfferedContext, 48);
        EXPECT_EQ(CurrentPreset.ContextPrecedence, u"テキスト>リンク");
        EXPECT_EQ(CurrentPreset.ParamName[0], u"検索条件,");
        EXPECT_EQ(CurrentPreset.ParamComment[0], u"入力したキーワードを全て含みます。");
        EXPECT_TRUE(CurrentPreset.ParamUseLocked[0]);
    }
    ASSERT_TRUE(LoadPreset(kGroup, kBook));
    EXPECT_EQ(CurrentPreset.ParamName[3], u",含めない");
    EXPECT_EQ(CurrentPreset.ParamName[10], u"出版日,開始年");
    EXPECT_EQ(CurrentPreset.ParamName[11], u",終了年");
    // 44 rows, matching the web search language list: an empty first row plus 43 codes.
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[6], 44);
    // Each stored choice is the display text, a tab, then the value. It is found at the
    // parameter's start plus the row, so offset 42 is the 43rd row.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[6] + 42], u"中国語（繁体）\tlang_zh-TW");
    EXPECT_TRUE(CurrentPreset.ParamInitialUse[7]);
    EXPECT_FALSE(CurrentPreset.ParamUseLocked[7]);

    ASSERT_TRUE(LoadPreset(kGroup, kVideo));
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[1], 34);
    // Parameter 6's row 4 is "100". It is the default cell checked by
    // Video_CountDefaultIsTheLastRow, so video addresses carry num=100.
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[6] + 4], u"100\t100");
    EXPECT_FALSE(CurrentPreset.ParamInitialUse[4]);

    ASSERT_TRUE(LoadPreset(kGroup, kImage));
    EXPECT_EQ(CurrentPreset.ParamName[1], u",フレーズ");
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[5], 5);
    EXPECT_EQ(CurrentPreset.ParamChoiceCount[7], 4);
}

TEST_F(GoogleServiceLoad, TranslationListsGiveTheSameLanguageOtherIndices) {
    ASSERT_TRUE(LoadPreset(kGroup, kTranslate));
    // Read from cell (4, 1), which the Translate_SubVersion cell case expects to hold "0.04".
    EXPECT_FLOAT_EQ(CurrentPreset.PresetSubVersion, 0.04f);
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x21);
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x31);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, u"");
    EXPECT_EQ(CurrentPreset.ParamName[1], u"翻訳言語,元の言語");
    EXPECT_EQ(CurrentPreset.ParamName[2], u",先の言語");
    // Both lists have 35 rows, but the same language sits at different rows. English is row 31 in
    // the source list, and Japanese is row 34 in the target list.
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(CurrentPreset.ParamChoiceCount[k], 35);
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[1] + 31], u"英語\ten");
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[2] + 34], u"日本語\tja");
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[2] + 24], u"ヘブライ語\tiw");

    ASSERT_TRUE(LoadPreset(kGroup, kTranslateSearch));
    EXPECT_EQ(CurrentPreset.DefaultContext, 0x10);
    EXPECT_EQ(CurrentPreset.OfferedContext, 0x30);
    EXPECT_EQ(CurrentPreset.ParamName[2], u"検索対象の,言語");
    // Defaults 34 and 30 give sl=ja and tl=en, as the TranslatedSearch_Defaults address shows.
    EXPECT_EQ(CurrentPreset.ParamDefault[1], u"34");
    EXPECT_EQ(CurrentPreset.ParamDefault[2], u"30");
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[1] + 30], u"英語\ten");
    // Row 33 of the target list is zh-TW here. In the page translation preset, the same index
    // gives zh-CN (Translate_DetectIntoChinese).
    EXPECT_EQ(CurrentPreset.ParamChoice[CurrentPreset.ParamChoiceStart[2] + 33], u"中国語(繁体)\tzh-TW");
}

// ---- Addresses -------------------------------------------------------------------------

struct Address {
    const char* name;
    std::u16string_view title;
    std::vector<ParameterChange> changes;
    std::u16string_view page;
    std::u16string address;
};
void PrintTo(const Address& a, std::ostream* os) { *os << a.name; }

class GoogleServiceAddress : public test::PresetEntryTest, public ::testing::WithParamInterface<Address> {};

TEST_P(GoogleServiceAddress, OfANewEntry) {
    const Address& a = GetParam();
    // The views are copied into strings because NewEntry takes std::u16string. The changes are
    // applied as the entry is made.
    const MenuEntry entry = NewEntry(std::u16string(kGroup), std::u16string(a.title), a.changes);
    EXPECT_EQ(test::AddressFor(entry, a.page), a.address);
}

// Image_FaceAndLarge maps 4→2 to imgtype=face and 5→3 to imgsz=xxlarge. The image search
// expression begins with '?', so with an empty input the next piece opens the query instead. A
// change without a value, such as the captions change {4, true}, still adds cc=on. In the page
// address, ':', '/', '?' and '=' are percent-encoded, and a blank becomes '+'.
INSTANTIATE_TEST_SUITE_P(
    , GoogleServiceAddress,
    ::testing::Values(
        // Only the search words add a piece; the four lists stand on rows without a value.
        Address{"Image_Defaults", kImage, {}, u"abc", u"http://images.google.co.jp/images?as_q=abc"},
        Address{"Image_FaceAndLarge",
                kImage,
                {{4, true, u"2"}, {5, true, u"3"}},
                u"abc",
                u"http://images.google.co.jp/images?as_q=abc&imgtype=face&imgsz=xxlarge"},
        Address{"Image_MediumKeepsItsBars",
                kImage,
                {{5, true, u"2"}},
                u"abc",
                u"http://images.google.co.jp/images?as_q=abc&imgsz=small|medium|large|xlarge"},
        Address{"Image_EmptyInputLeavesTheFirstPieceItsQuestionMark",
                kImage,
                {{4, true, u"2"}},
                u"",
                u"http://images.google.co.jp/images?imgtype=face"},
        Address{"Image_KanjiInUtf8", kImage, {}, u"日本", u"http://images.google.co.jp/images?as_q=%E6%97%A5%E6%9C%AC"},
        Address{"Image_Domain",
                kImage,
                {{8, true, u"example.com"}},
                u"abc",
                u"http://images.google.co.jp/images?as_q=abc&as_sitesearch=example.com"},

        Address{"Video_Defaults", kVideo, {}, u"abc", u"http://video.google.co.jp/videosearch?q=abc&so=0&num=100"},
        Address{"Video_EmptyInput", kVideo, {}, u"", u"http://video.google.co.jp/videosearch?so=0&num=100"},
        Address{"Video_CaptionsOn",
                kVideo,
                {{4, true}},
                u"abc",
                u"http://video.google.co.jp/videosearch?q=abc&cc=on&so=0&num=100"},
        Address{"Video_JapaneseShortThisWeek",
                kVideo,
                {{1, true, u"20"}, {2, true, u"1"}, {3, true, u"2"}},
                u"abc",
                u"http://video.google.co.jp/videosearch?q=abc&lr=lang_ja&dur=1&st=week&so=0&num=100"},

        Address{"Book_Defaults", kBook, {}, u"abc", u"http://books.google.co.jp/books?as_q=abc&num=10&as_brr=0"},
        Address{
            "Book_Author",
            kBook,
            {{8, true, u"山田 太郎"}},
            u"abc",
            u"http://books.google.co.jp/books?as_q=abc&num=10&as_brr=0&as_auth=%E5%B1%B1%E7%94%B0+%E5%A4%AA%E9%83%8E"},
        Address{"Book_YearsAndIsbn",
                kBook,
                {{10, true, u"1990"}, {11, true, u"2000"}, {12, true, u"4-00"}},
                u"abc",
                u"http://books.google.co.jp/books?as_q=abc&num=10&as_brr=0&as_miny=1990&as_maxy=2000&as_isbn=4-00"},
        Address{"Book_JapaneseFullView",
                kBook,
                {{5, true, u"2"}, {6, true, u"43"}},
                u"abc",
                u"http://books.google.co.jp/books?as_q=abc&num=10&as_brr=1&lr=lang_ja"},

        Address{
            "Translate_Defaults", kTranslate, {}, u"abc", u"http://translate.google.co.jp/translate?u=abc&sl=en&tl=ja"},
        Address{"Translate_PageAddressArrivesWhole",
                kTranslate,
                {},
                u"http://example.com/a b?x=1",
                u"http://translate.google.co.jp/translate?u=http%3A%2F%2Fexample.com%2Fa+b%3Fx%3D1&sl=en&tl=ja"},
        Address{"Translate_BlankAsPlus",
                kTranslate,
                {},
                u"a b",
                u"http://translate.google.co.jp/translate?u=a+b&sl=en&tl=ja"},
        Address{"Translate_EmptyInput", kTranslate, {}, u"", u"http://translate.google.co.jp/translate?sl=en&tl=ja"},
        Address{"Translate_DetectIntoChinese",
                kTranslate,
                {{1, true, u"0"}, {2, true, u"33"}},
                u"abc",
                u"http://translate.google.co.jp/translate?u=abc&sl=auto&tl=zh-CN"},
        Address{"TranslatedSearch_Defaults",
                kTranslateSearch,
                {},
                u"abc",
                u"http://www.google.co.jp/translate_s?q=abc&sl=ja&tl=en"},
        Address{"TranslatedSearch_EmptyInput",
                kTranslateSearch,
                {},
                u"",
                u"http://www.google.co.jp/translate_s?sl=ja&tl=en"},
        Address{"TranslatedSearch_TraditionalChinese",
                kTranslateSearch,
                {{2, true, u"33"}},
                u"abc",
                u"http://www.google.co.jp/translate_s?q=abc&sl=ja&tl=zh-TW"}),
    test::CaseName());

}  // namespace
}  // namespace kb
