// A Chinese search-engine entry on the whole right-click road: the selection goes to the
// engine in UTF-8 behind its fixed switches.
#include <gtest/gtest.h>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

class EngineRightClick : public test::RequestRoadFixture {};

TEST_F(EngineRightClick, TheSelectionIsSearchedInUtf8) {
    AddFromPreset(u"百度", u"画像検索");
    Save();

    test::PageClick click;
    click.event = "MenuExtTextSelect";
    click.selection = u"百度 x";
    click.url = u"http://page.example/";
    ExpectOpened(u"百度画像検索", click,
                 u"http://image.baidu.jp/i?tn=baiduimage&ct=201326592&word=%E7%99%BE%E5%BA%A6+x&z=0&lm=-1");
}

}  // namespace
}  // namespace kb
