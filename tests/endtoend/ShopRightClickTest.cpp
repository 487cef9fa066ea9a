// The shopping presets on the whole right-click road: an entry made from the preset as
// the editor makes it, saved, right-clicked on a selection through the browser stand-in.
#include <gtest/gtest.h>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

struct ShopCase {
    const char* name;
    std::u16string group;
    std::u16string title;
    std::u16string selection;
    std::u16string address;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopRightClick : public test::RequestRoadFixture, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopRightClick, OpensTheSearchAddress) {
    const ShopCase& c = GetParam();
    AddFromPreset(c.group, c.title, u"Shop");
    Save();

    test::PageClick click;
    click.event = "MenuExtTextSelect";
    click.selection = c.selection;
    click.url = u"http://page.example/";
    ExpectOpened(u"Shop", click, c.address);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, ShopRightClick,
    ::testing::Values(
        // Shift_JIS inside, the whole search address UTF-8 encoded into the store's redirect.
        ShopCase{"ProductSearchThroughTheRedirect", u"Amazon", u"商品サーチ", u"雑誌",
                 u"http://www.amazon.co.jp/gp/redirect.html?ie=UTF8&location=http%3A%2F%2Fwww.amazon.co.jp%2Fs%2F"
                 u"ref%3Dnb_ss_gw%3F__mk_ja_JP%3D%2583J%2583%255E%2583J%2583i%26url%3Dsearch-alias%253Daps"
                 u"%26field-keywords%3D%258E%2547%258E%258F&tag=kestrelbay-00&linkCode=ur2&camp=247&creative=1211"},
        ShopCase{"AuctionSearchInEucHexadecimal", u"aucfan", u"オークション検索", u"日本語 abc",
                 u"http://aucfan.com/search2/sya-q~c6fccbdcb8ec+616263-ot1.html"}),
    test::CaseName());

}  // namespace
}  // namespace kb
