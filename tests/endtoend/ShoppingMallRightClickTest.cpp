// A shopping-mall entry on the whole right-click road: with its link context switched
// on, a right-click on a link searches the mall for the link's address, through the
// mall's affiliate redirect.
#include <gtest/gtest.h>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

class MallRightClick : public test::RequestRoadFixture {};

TEST_F(MallRightClick, ALinkIsSearchedThroughTheRedirect) {
    AddFromPreset(u"楽天", u"商品検索").Context = ContextBit::TextSelect | ContextBit::Anchor;
    Save();

    test::PageClick click;
    click.event = "MenuExtAnchor";
    click.url = u"http://page.example/";
    click.link = u"http://a.example/x?y=1";
    // The link in EUC-JP percent form, then the whole search address once more in UTF-8.
    ExpectOpened(u"楽天商品検索", click,
                 u"http://hb.afl.rakuten.co.jp/hgc/00000000.00000000.00000000.00000000/?pc="
                 u"http%3A%2F%2Fsearch.rakuten.co.jp%2Frms%2Fsd%2Fesearch%2Fvc%3Fsv%3D2%26sitem%3D"
                 u"http%253A%252F%252Fa.example%252Fx%253Fy%253D1%26f%3DA%26sf%3D0%26s%3D28%26v%3D2%26e%3D0");
}

}  // namespace
}  // namespace kb
