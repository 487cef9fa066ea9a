// Entries made from the portal and web-service presets, saved and right-clicked through
// the browser stand-in: the address the script opens.
#include <gtest/gtest.h>

#include "catalogue/Sites.h"
#include "platform/CodePage.h"
#include "tests/endtoend/RequestRoadFixture.h"

namespace kb {
namespace {

using test::PageClick;

// An unknown role gives an empty host instead of an error, so the expected address simply lacks
// it.
std::u16string Host(std::u16string_view role) { return std::u16string(catalogue::LookUpSite(role).value_or(u"")); }

struct WebCase {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    PageClick click;
    std::u16string opened;
};
// gtest prints the case by its name instead of dumping the struct.
void PrintTo(const WebCase& c, std::ostream* os) { *os << c.name; }

// A text selection on a fixed page with no link under the click.
PageClick Selecting(std::u16string text) {
    return test::ClickOn("MenuExtTextSelect", std::move(text), std::nullopt, u"http://page.example/");
}

// The page event still carries a selection. Expected addresses that hold only the page's address
// and title show the selection is not sent.
PageClick OnThePage(std::u16string url, std::u16string title) {
    return test::ClickOn("MenuExtDefault", u"selected", std::nullopt, std::move(url), std::move(title));
}

class WebServiceRightClick : public test::RequestRoadFixture, public ::testing::WithParamInterface<WebCase> {};

TEST_P(WebServiceRightClick, OpensThePresetsAddress) {
    const WebCase& c = GetParam();
    // The entry is given the fixed text "Entry", which is the name ExpectOpened right-clicks.
    AddFromPreset(c.group, c.title, u"Entry");
    Save();

    ExpectOpened(u"Entry", c.click, c.opened);
}

// The empty prefix gives instances only the case's name.
INSTANTIATE_TEST_SUITE_P(
    , WebServiceRightClick,
    ::testing::Values(
        WebCase{"TextAsAddress", u"その他", u"テキストをURLとしてアクセス", Selecting(u"example.test/a b?c=1&d=日本"),
                u"http://example.test/a b?c=1&d=日本"},
        // A selection across lines still makes one address on one hand-over line.
        WebCase{"TextAcrossLines", u"その他", u"テキストをURLとしてアクセス",
                Selecting(u"https://example.test/long/\r\npath\n?q=1"), u"https://example.test/long/path?q=1"},
        WebCase{"MapSearchInEuc", u"YAHOO", u"地図情報検索", Selecting(u"東京"),
                u"http://" + Host(u"portal-map-search") + u"/search?p=%C5%EC%B5%FE"},
        WebCase{"PortalBookmarkSendsTheTitle", u"YAHOO", u"ブックマーク追加",
                OnThePage(u"http://page.example/a?b=1", u"題名"),
                u"http://" + Host(u"portal-bookmark") +
                    u"/bookmarklet/showpopup?t=%E9%A1%8C%E5%90%8D&u=http%3A%2F%2Fpage.example%2Fa%3Fb%3D1"},
        WebCase{"SocialBookmarkUnencoded", u"はてな", u"ブックマーク追加", OnThePage(u"http://a/b?c=1&d=2", u"t"),
                u"http://" + Host(u"bookmark-service") + u"/append?http://a/b?c=1&d=2"},
        WebCase{"SecondVideoSite", u"ニコニコ動画", u"動画検索", Selecting(u"猫"),
                u"http://www." + Host(u"second-video-site-domain") + u"/search/%E7%8C%AB"}),
    test::CaseName());

}  // namespace
}  // namespace kb
