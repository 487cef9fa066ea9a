#include "catalogue/Presets.h"

#include <algorithm>

#include "catalogue/EmbeddedSheets.h"
#include "catalogue/PresetProcedures.h"
#include "catalogue/SheetBuilder.h"
#include "foundation/Common.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

// In the order in which the index compares them. A preset whose procedure is not built
// yet has no key here, so the index can never call a missing procedure.
constexpr CatalogueKey kKeys[] = {
    {u"Google 検索", Preset_Google_Search},
    {u"Google 検索(com)", Preset_Google_SearchCom},
    {u"Google イメージ検索", Preset_Google_SearchImage},
    {u"Google ブック検索", Preset_Google_SearchBook},
    {u"Google ビデオ検索", Preset_Google_SearchVideo},
    {u"Google 類似ページ検索", Preset_Google_Similar},
    {u"Google リンクページ検索", Preset_Google_Links},
    {u"Google ウェブページ翻訳", Preset_Google_Translate},
    {u"Google 翻訳検索", Preset_Google_TranslateSearch},
    {u"Google ブックマーク追加", Preset_Google_AddBookmark},
    {u"YAHOO 検索", Preset_Yahoo_Search},
    {u"YAHOO 登録サイト検索", Preset_Yahoo_SearchCategory},
    {u"YAHOO 画像検索", Preset_Yahoo_SearchImage},
    {u"YAHOO 辞書検索", Preset_Yahoo_SearchDictionary},
    {u"YAHOO ショッピング検索", Preset_Yahoo_SearchShopping},
    {u"YAHOO ファイナンス検索", Preset_Yahoo_SearchFinance},
    {u"YAHOO ヤフオク!検索", Preset_Yahoo_SearchAuction},
    {u"YAHOO トラベル検索", Preset_Yahoo_SearchTravel},
    {u"YAHOO ウェブ翻訳", Preset_Yahoo_Translate},
    {u"YAHOO 地図情報検索", Preset_Yahoo_SearchMap},
    {u"YAHOO ブックマーク追加", Preset_Yahoo_AddBookmark},
    {u"百度 ウェブ検索", Preset_Baidu_Search},
    {u"百度 画像検索", Preset_Baidu_SearchImage},
    {u"百度 動画検索", Preset_Baidu_SearchVideo},
    {u"NAVER 統合検索", Preset_Naver_Search},
    {u"NAVER ウェブ検索", Preset_Naver_SearchWeb},
    {u"NAVER 画像検索", Preset_Naver_SearchImage},
    {u"NAVER ブログ検索", Preset_Naver_SearchBlog},
    {u"NAVER クチコミ検索", Preset_Naver_SearchBBS},
    {u"NAVER まとめ検索", Preset_Naver_SearchSummary},
    {u"Amazon 商品サーチ", Preset_Amazon_Search},
    {u"楽天 商品検索", Preset_Rakuten_SearchIchiba},
    {u"楽天 ブックス検索", Preset_Rakuten_SearchBooks},
    {u"楽天 レンタル検索", Preset_Rakuten_SearchRental},
    {u"楽天 ダウンロード検索", Preset_Rakuten_SearchDownload},
    {u"楽天 オークション検索", Preset_Rakute_SearchAuction},
    {u"楽天 懸賞市場検索", Preset_Rakute_SearchPresent},
    {u"楽天 トラベル検索", Preset_Rakute_SearchTravel},
    {u"楽天 トラベル駅名検索", Preset_Rakute_SearchTravelStation},
    {u"Fujisan 雑誌検索", Preset_Fujisan_SearchMagazine},
    {u"aucfan オークション検索", Preset_Aucfan_SearchAuction},
    {u"aucfan 落札相場検索", Preset_Aucfan_SearchMarketPrice},
    {u"価格com キーワード検索", Preset_Kakaku_Search},
    {u"ベストゲート キーワード検索", Preset_BestGate_Search},
    {u"SPACEALC 英辞朗検索", Preset_SpaceALC_SearchEijiro},
    {u"２ちゃんねる スレタイ検索", Preset_2ch_SearchThread},
    {u"２ちゃんねる ２ちゃんねるブラウザで開く", Preset_2ch_BrowserOpen},
    {u"twitter 検索", Preset_Twitter_Search},
    {u"twitter ツイート", Preset_Twitter_Tweet},
    {u"はてな ブックマーク追加", Preset_Hatena_AddBookmark},
    {u"ウィキペディア 検索", Preset_Wikipedia_Search},
    {u"YouTube 動画検索", Preset_YouTube_SearchMovie},
    {u"ニコニコ動画 動画検索", Preset_Niconico_SearchMovie},
    {u"ターンホロウ Kestrelbayの設定をする", Preset_Open_KestrelbayForSetting},
    {u"ターンホロウ Kestrelbayランチャで開く", Preset_Open_KestrelbayLauncher},
    {u"ターンホロウ Glintvoyageで開く", Preset_Open_Glintvoyage},
    {u"ターンホロウ Sorrelgateで開く", Preset_Open_Sorrelgate},
    {u"ブラウザ Firefoxで開く", Preset_Browser_Firefox},
    {u"ブラウザ Operaで開く", Preset_Browser_Opera},
    {u"ブラウザ GoogleChromeで開く", Preset_Browser_GoogleChrome},
    {u"ブラウザ Vivaldiで開く", Preset_Browser_Vivaldi},
    {u"ブラウザ Lunascapeで開く", Preset_Browser_Lunascape},
    {u"ブラウザ インターネットエクスプローラーで開く", Preset_Browser_IE},
    {u"ブラウザ 色々なブラウザで開く", Preset_Browser_Other},
    {u"任意サイト エンコード無し", Preset_FreeSite_EncodeNon},
    {u"任意サイト シフトJIS", Preset_FreeSite_EncodeSJIS},
    {u"任意サイト UTF-8", Preset_FreeSite_EncodeUTF8},
    {u"任意サイト EUC", Preset_FreeSite_EncodeEUC},
    {u"任意サイト UNICODE", Preset_FreeSite_EncodeUNICODE},
    {u"アプリケーション DDWinで検索", Preset_App_SearchFromDDWin},
    {u"その他 テキストをURLとしてアクセス", Preset_Miscellaneous_TextToURL},
    {u"ローカル 指定ファイル実行", Preset_Local_Exec},
    {u"ローカル 指定ファイルを開く", Preset_Local_Open},
};

std::optional<std::string_view> EmbeddedText(std::string_view id) {
    for (const auto& sheet : catalogue::EmbeddedSheets())
        if (sheet.id == id) return sheet.text;
    return std::nullopt;
}

// The index entry of group & " " & title, compared exactly, without building the key.
const CatalogueKey* FindKey(std::u16string_view group, std::u16string_view title) {
    for (const auto& entry : kKeys)
        if (entry.key.size() == group.size() + 1 + title.size() && entry.key.starts_with(group) &&
            entry.key[group.size()] == u' ' && entry.key.ends_with(title))
            return &entry;
    return nullptr;
}

}  // namespace

std::span<const CatalogueKey> PresetKeyTable() { return kKeys; }

StringArray SheetLines(std::string_view id) {
    auto text = EmbeddedText(id);
    if (!text) return {};
    auto fragments = [](std::u16string_view name) -> std::optional<std::u16string> {
        auto fragment = EmbeddedText(ToUtf8(name));
        if (!fragment) return std::nullopt;
        return FromUtf8(*fragment);
    };
    auto built = catalogue::BuildSheetLines(FromUtf8(id), FromUtf8(*text), fragments);
    if (!built.error.empty()) return {};
    return StringArray(std::move(built.lines));
}

StringGrid AssembleSheet(const StringArray& lines) {
    int32_t width = 0;
    for (const auto& line : lines) {
        auto cells = static_cast<int32_t>(std::count(line.begin(), line.end(), u'\t')) + 1;
        width = std::max(width, cells);
    }
    StringGrid grid(width, lines.Count());
    for (int32_t row = 0; row < lines.Count(); ++row) {
        std::u16string_view line = lines[row];
        int32_t column = 0;
        size_t start = 0;
        while (true) {
            size_t tab = line.find(u'\t', start);
            grid(column++, row) = std::u16string(line.substr(start, tab - start));
            if (tab == std::u16string_view::npos) break;
            start = tab + 1;
        }
    }
    return grid;
}

bool HasBuiltInPreset(std::u16string_view group, std::u16string_view title) { return FindKey(group, title) != nullptr; }

StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound) {
    notFound = false;
    StringArray lines;
    if (const CatalogueKey* entry = FindKey(group, title)) lines = entry->procedure();
    if (StringArrayIsAllocated(lines)) return AssembleSheet(lines);
    notFound = true;
    return {};
}

}  // namespace kb
