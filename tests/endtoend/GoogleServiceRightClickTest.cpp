// The search engine's translation on the whole right-click road: an entry made from the
// page-translation preset as the editor makes it is on for the page itself, so a
// right-click on the page has the page's address translated.
#include <gtest/gtest.h>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

class GoogleServiceRightClick : public test::RequestRoadFixture {};

TEST_F(GoogleServiceRightClick, PageTranslationSendsThePageAddressWhole) {
    AddFromPreset(u"Google", u"ウェブページ翻訳", u"Translate");
    Save();

    test::PageClick click;
    click.event = "MenuExtDefault";
    click.url = u"http://page.example/a b?x=1";
    click.selection = u"ignored";
    ExpectOpened(u"Translate", click,
                 u"http://translate.google.co.jp/translate?u=http%3A%2F%2Fpage.example%2Fa+b%3Fx%3D1&sl=en&tl=ja");
}

}  // namespace
}  // namespace kb
