// A price-comparison entry on the right-click road: the script opens the search address
// the request built from the selection.
#include "tests/endtoend/ProgramPresetRoad.h"

namespace kb {
namespace {

using test::ClickOn;

class PriceComparisonRightClick : public test::ProgramPresetRoad {};

TEST_F(PriceComparisonRightClick, OpensTheSearchForTheSelection) {
    MenuEntry& kakaku = AddFromPreset(u"価格com", u"キーワード検索");
    kakaku.FlagUse[5] = true;
    kakaku.Parameter[5] = std::u16string(u"1");  // 価格の安い順
    AddFromPreset(u"ベストゲート", u"キーワード検索");
    Save();

    ExpectOpened(u"価格comキーワード検索", ClickOn("MenuExtTextSelect", u"日本 語&x"),
                 u"http://search.kakaku.com/ksearch/search.aspx?query=%93%FA%96%7B+%8C%EA%26x&l=l&s=priceb&n=20");
    ExpectOpened(u"ベストゲートキーワード検索", ClickOn("MenuExtTextSelect", u"日本 語&x"),
                 u"http://www.bestgate.net/search.phtml?word=%E6%97%A5%E6%9C%AC+%E8%AA%9E%26x&e_type=1&e_dispnum=20");
    EXPECT_TRUE(NothingStarted());
}

}  // namespace
}  // namespace kb
