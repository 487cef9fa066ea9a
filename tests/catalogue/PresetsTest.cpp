// The catalogue index: the key table, the lookup and the sheet assembly.
#include <gtest/gtest.h>

#include "catalogue/Presets.h"
#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// Every catalogue key in the order in which the index compares them. Keys of presets
// that are not built yet are missing from the index; those it has must keep this order.
constexpr std::u16string_view kCatalogueOrder[] = {
    u"Google 検索", u"Google 検索(com)", u"Google イメージ検索", u"Google ブック検索", u"Google ビデオ検索",
    u"Google 類似ページ検索", u"Google リンクページ検索", u"Google ウェブページ翻訳", u"Google 翻訳検索",
    u"Google ブックマーク追加", u"YAHOO 検索", u"YAHOO 登録サイト検索", u"YAHOO 画像検索", u"YAHOO 辞書検索",
    u"YAHOO ショッピング検索", u"YAHOO ファイナンス検索", u"YAHOO ヤフオク!検索", u"YAHOO トラベル検索",
    u"YAHOO ウェブ翻訳", u"YAHOO 地図情報検索", u"YAHOO ブックマーク追加", u"百度 ウェブ検索", u"百度 画像検索",
    u"百度 動画検索", u"NAVER 統合検索", u"NAVER ウェブ検索", u"NAVER 画像検索", u"NAVER ブログ検索",
    u"NAVER クチコミ検索", u"NAVER まとめ検索", u"Amazon 商品サーチ", u"楽天 商品検索", u"楽天 ブックス検索",
    u"楽天 レンタル検索", u"楽天 ダウンロード検索", u"楽天 オークション検索", u"楽天 懸賞市場検索",
    u"楽天 トラベル検索", u"楽天 トラベル駅名検索", u"Fujisan 雑誌検索", u"aucfan オークション検索",
    u"aucfan 落札相場検索", u"価格com キーワード検索", u"ベストゲート キーワード検索", u"SPACEALC 英辞朗検索",
    u"２ちゃんねる スレタイ検索", u"２ちゃんねる ２ちゃんねるブラウザで開く", u"twitter 検索", u"twitter ツイート",
    u"はてな ブックマーク追加", u"ウィキペディア 検索", u"YouTube 動画検索", u"ニコニコ動画 動画検索",
    u"ターンホロウ Kestrelbayの設定をする", u"ターンホロウ Kestrelbayランチャで開く",
    u"ターンホロウ Glintvoyageで開く", u"ターンホロウ Sorrelgateで開く", u"ブラウザ Firefoxで開く",
    u"ブラウザ Operaで開く", u"ブラウザ GoogleChromeで開く", u"ブラウザ Vivaldiで開く", u"ブラウザ Lunascapeで開く",
    u"ブラウザ インターネットエクスプローラーで開く", u"ブラウザ 色々なブラウザで開く", u"任意サイト エンコード無し",
    u"任意サイト シフトJIS", u"任意サイト UTF-8", u"任意サイト EUC", u"任意サイト UNICODE",
    u"アプリケーション DDWinで検索", u"その他 テキストをURLとしてアクセス", u"ローカル 指定ファイル実行",
    u"ローカル 指定ファイルを開く",
};

TEST(PresetKeyTable, HoldsOnlyCatalogueKeysInTheCatalogueOrder) {
    ASSERT_EQ(std::size(kCatalogueOrder), 73u);
    size_t next = 0;
    for (const auto& entry : PresetKeyTable()) {
        size_t at = next;
        while (at < std::size(kCatalogueOrder) && kCatalogueOrder[at] != entry.key) ++at;
        ASSERT_LT(at, std::size(kCatalogueOrder)) << ToUtf8(entry.key) << " is not a catalogue key or out of order";
        ASSERT_NE(entry.procedure, nullptr);
        next = at + 1;
    }
}

// --- lookup -------------------------------------------------------------------------

struct Lookup {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    bool found;
    std::u16string_view sheetGroup = {};  // r0 c1 of the sheet found
};
void PrintTo(const Lookup& lookup, std::ostream* os) { *os << lookup.name; }

class PresetLookup : public ::testing::TestWithParam<Lookup> {
protected:
    void TearDown() override { test::Prompts().Clear(); }
};

TEST_P(PresetLookup, ComparesTheKeyExactly) {
    const Lookup& lookup = GetParam();
    bool notFound = !lookup.found;  // the opposite of the expected answer: it must be reset
    StringGrid sheet = GetPresetSheet(lookup.group, lookup.title, notFound);
    EXPECT_EQ(notFound, !lookup.found);
    EXPECT_EQ(sheet.IsAllocated(), lookup.found);
    EXPECT_TRUE(test::Prompts().Shown().empty()) << "without showError nothing is shown";
    if (lookup.found) {
        EXPECT_EQ(sheet(1, 0), lookup.sheetGroup);
        EXPECT_EQ(sheet(4, 0), lookup.title);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , PresetLookup,
    ::testing::Values(Lookup{"ExactKey", u"任意サイト", u"UTF-8", true, u"任意サイト"},
                      Lookup{"TitleLetterCase", u"任意サイト", u"Unicode", false},
                      Lookup{"TitleAsTheEncodingName", u"任意サイト", u"UTF8", false},
                      Lookup{"FullWidthLetters", u"任意サイト", u"シフトＪＩＳ", false},
                      Lookup{"LeadingBlank", u" 任意サイト", u"EUC", false},
                      Lookup{"TrailingBlank", u"任意サイト", u"EUC ", false},
                      Lookup{"GroupAndTitleSwapped", u"EUC", u"任意サイト", false},
                      Lookup{"KeyGroupIsNotTheSheetGroup", u"YAHOO", u"検索", true, u"Yahoo"},
                      Lookup{"SheetGroupIsNotTheKeyGroup", u"Yahoo", u"検索", false},
                      Lookup{"Empty", u"", u"", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- assembly -----------------------------------------------------------------------

TEST(AssembleSheet, IsAsWideAsTheLongestLineAndCountsTrailingEmptyCells) {
    StringGrid grid = AssembleSheet(StringArray{u"a\t\t", u"", u"b\tc"});
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid(0, 0), u"a");
    EXPECT_EQ(grid(2, 0), u"");
    EXPECT_EQ(grid(0, 1), u"");
    EXPECT_EQ(grid(0, 2), u"b");
    EXPECT_EQ(grid(1, 2), u"c");
    EXPECT_EQ(grid(2, 2), u"") << "a shorter line leaves the rest of its row empty";
}

TEST(AssembleSheet, KeepsAnOddWidth) {
    std::u16string line(16, u'\t');  // 17 cells
    StringGrid grid = AssembleSheet(StringArray{line, u"x"});
    EXPECT_EQ(grid.Columns(), 17);
}

}  // namespace
}  // namespace kb
