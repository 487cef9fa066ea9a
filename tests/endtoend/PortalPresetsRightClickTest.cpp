// Entries made from the NAVER, dictionary, microblog and Yahoo presets, saved and
// right-clicked through the browser stand-in: the real executable builds the address
// from the built-in sheet and the stand-in opens it.
#include <gtest/gtest.h>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

struct Click {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    std::u16string_view menuText;  // the preset's standard menu text, the entry's text
    std::string event;
    std::u16string_view selection;
    std::u16string_view address;
};
void PrintTo(const Click& c, std::ostream* os) { *os << c.name; }

class PortalPresetRightClick : public test::RequestRoadFixture, public ::testing::WithParamInterface<Click> {};

TEST_P(PortalPresetRightClick, OpensThePresetsAddress) {
    const Click& c = GetParam();
    ASSERT_EQ(AddFromPreset(c.group, c.title).Text, c.menuText);
    Save();

    ExpectOpened(c.menuText, test::ClickOn(c.event, std::u16string(c.selection)), std::u16string(c.address));
}

INSTANTIATE_TEST_SUITE_P(
    , PortalPresetRightClick,
    ::testing::Values(
        Click{"NaverWebSearch", u"NAVER", u"ウェブ検索", u"NAVERウェブ検索", "MenuExtTextSelect", u"日本 語",
              u"http://search.naver.jp/web?q=%E6%97%A5%E6%9C%AC+%E8%AA%9E&o_sa=all&display=10"},
        Click{"DictionaryWordWithASlash", u"SPACEALC", u"英辞朗検索", u"英辞朗検索", "MenuExtTextSelect", u"and/or",
              u"http://eow.alc.co.jp/and%2For/UTF-8/?ref=sa"},
        Click{"YahooAuctionInEucJp", u"YAHOO", u"ヤフオク!検索", u"ヤフオク!検索", "MenuExtTextSelect", u"時計",
              u"http://search.auctions.yahoo.co.jp/search?p=%BB%FE%B7%D7&auccat=0&loc_cd=0&gift_icon=0"},
        Click{"YahooTranslationOfThePage", u"YAHOO", u"ウェブ翻訳", u"Yahoo!ウェブ翻訳", "MenuExtDefault", u"",
              u"http://honyaku.yahoofs.jp/url_result?url=http%3A%2F%2Fpage.example%2Fa%3Fb%3D1&eid=CR-EJ&both=T"}),
    test::CaseName());

}  // namespace
}  // namespace kb
