// The search engine's translation on the whole right-click road: an entry made from the
// page-translation preset as the editor makes it is on for the page itself, so a
// right-click on the page has the page's address translated.
#include <gtest/gtest.h>

#include "engine/IeMenuEdit.h"
#include "engine/Project.h"
#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

using test::Record;

class GoogleServiceRightClick : public test::RequestRoadFixture {};

TEST_F(GoogleServiceRightClick, PageTranslationSendsThePageAddressWhole) {
    AddFromPreset(u"Google", u"ウェブページ翻訳", u"Translate");
    Save();

    test::PageClick click;
    click.event = "MenuExtDefault";
    click.url = u"http://page.example/a b?x=1";
    click.selection = u"ignored";
    int exitCode = -1;
    auto records = test::RightClick(u"Translate", click, &exitCode);
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(Opened(records),
              (std::vector<Record>{{u"open",
                                    u"http://translate.google.co.jp/translate?u=http%3A%2F%2Fpage.example%2Fa+b%3Fx%3D1"
                                    u"&sl=en&tl=ja\r\n",
                                    u"_blank"}}));
}

}  // namespace
}  // namespace kb
