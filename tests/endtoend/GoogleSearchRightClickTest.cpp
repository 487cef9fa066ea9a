// Entries made from the Google presets, saved, right-clicked through the browser
// stand-in: the real program builds the address the stand-in then opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

using test::PageClick;

struct GoogleClick {
    const char* name;
    std::u16string title;  // of the preset
    PageClick click;
    std::u16string opened;
};
void PrintTo(const GoogleClick& c, std::ostream* os) { *os << c.name; }

// A right-click on a page whose address holds a blank.
PageClick Click(std::string event, std::u16string selection, std::optional<std::u16string> link) {
    return test::ClickOn(std::move(event), std::move(selection), std::move(link), u"http://page.example/a b?x=1",
                         u"題名 x");
}

class GoogleEntryRightClicked : public test::RequestRoadFixture, public ::testing::WithParamInterface<GoogleClick> {};

TEST_P(GoogleEntryRightClicked, OpensTheAddressTheEntryBuilds) {
    const GoogleClick& c = GetParam();
    const std::u16string text = AddFromPreset(u"Google", c.title).Text;
    Save();

    ExpectOpened(text, c.click, c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, GoogleEntryRightClicked,
    ::testing::Values(
        GoogleClick{"SearchForTheSelection", u"検索", Click("MenuExtTextSelect", u"日本 語", std::nullopt),
                    u"http://www.google.co.jp/search?as_q=%E6%97%A5%E6%9C%AC+%E8%AA%9E&num=50"},
        GoogleClick{"LinksToTheLink", u"リンクページ検索", Click("MenuExtAnchor", u"", u"http://link.example/p"),
                    u"http://www.google.co.jp/search?as_lq=http%3A%2F%2Flink.example%2Fp"},
        GoogleClick{"BookmarkThePageWithItsTitle", u"ブックマーク追加", Click("MenuExtDefault", u"", std::nullopt),
                    u"http://www.google.com/bookmarks/mark?op=edit&output=output&"
                    u"bkmk=http%3A%2F%2Fpage.example%2Fa+b%3Fx%3D1&title=%E9%A1%8C%E5%90%8D+x"}),
    test::CaseName());

}  // namespace
}  // namespace kb
