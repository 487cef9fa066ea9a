/*
 * Tests clsWEB in two parts: splitting a full address into its parts, and driving a FakeWebView
 * through navigation, page capture and waiting. The address table sets a text with Full(text) and
 * reads each part back through its getter. WebViewTest attaches the fake view with Object(&view).
 * EventLoopDriving turns the event loop over both fakes, so a wait can see a page finish loading.
 * Each command clsWEB sends is recorded as text in view.calls, so a test checks both the commands
 * and their order.
 */
#include "foundation/clsWEB.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/foundation/FakeWebView.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using Text = std::u16string;

// ---- Address parts ----

struct PartsCase {
    // Becomes the test name's suffix, and PrintTo prints it in place of the struct's raw bytes.
    const char* name;
    Text full;
    // The expected result of each getter, in the order the test checks them.
    Text path, fileName, base, ext, pathBase, parent, parentOnly, address;
};
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

// An address without a slash expects this folder as its Path.
const Text kProgramFolder = u"/opt/kb";

class AddressParts : public testing::TestWithParam<PartsCase> {};

TEST_P(AddressParts, SplitsFull) {
    const auto& c = GetParam();
    // Set before every case, because the no-slash case expects the program folder as Path.
    app::SetProgramFolder(ToUtf8(kProgramFolder));
    clsWEB web;
    // Full with an argument sets the address; Full without one reads it back.
    web.Full(c.full);
    EXPECT_EQ(web.Full(), c.full);
    EXPECT_EQ(web.Path(), c.path);
    EXPECT_EQ(web.Name(), c.fileName);
    EXPECT_EQ(web.Base(), c.base);
    EXPECT_EQ(web.Ext(), c.ext);
    EXPECT_EQ(web.PathBase(), c.pathBase);
    EXPECT_EQ(web.Parent(), c.parent);
    EXPECT_EQ(web.ParentOnly(), c.parentOnly);
    EXPECT_EQ(web.Address(), c.address);
}

INSTANTIATE_TEST_SUITE_P(clsWEB, AddressParts,
                         testing::Values(PartsCase{"FileInFolders", u"s://h/a/b.htm", u"s://h/a", u"b.htm", u"b",
                                                   u"htm", u"s://h/a/b", u"s://h/a", u"a", u"s://h"},
                                         PartsCase{"NoSlashStandsInTheProgramFolder", u"page", kProgramFolder, u"page",
                                                   u"page", u"", kProgramFolder + u"/page", u"", u"", u""},
                                         PartsCase{"HostOnly", u"http://host", u"http:/", u"host", u"host", u"",
                                                   u"http://host", u"http:/", u"", u"http://host"},
                                         PartsCase{"FolderEndingInSlash", u"http://h.jp/d/", u"http://h.jp/d", u"", u"",
                                                   u"jp/d/", u"http://h.jp/d/", u"http://h.jp/d", u"d", u"http://h.jp"},
                                         PartsCase{"ExtensionIsSoughtInTheWholeText", u"http://h.jp/file",
                                                   u"http://h.jp", u"file", u"file", u"jp/file", u"http://h.jp/file",
                                                   u"http://h.jp", u"h.jp", u"http://h.jp"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second fake, other, gives Wait(&other) a view that is not the attached one.
class WebViewTest : public testing::Test {
protected:
    void SetUp() override {
        app::SetProgramFolder(ToUtf8(kProgramFolder));
        web.Object(&view);
    }
    test::FakeWebView view;
    test::FakeWebView other;
    // Both fakes are passed, so their loading advances while clsWEB waits; view.turns counts these
    // turns.
    test::EventLoopDriving loop{{&view, &other}};
    clsWEB web;
};

// DefaultWaitTime is the limit WaitToTime takes when it is given -1 (see below).
TEST(clsWEB, StartsWithItsDefaults) {
    clsWEB web;
    EXPECT_EQ(web.proxy, u"");
    EXPECT_EQ(web.DefaultWaitTime, 60000);
    EXPECT_EQ(web.m_DocHTML, u"");
    EXPECT_FALSE(web.Capturing());
    EXPECT_EQ(web.Object(), nullptr);
    EXPECT_EQ(web.ObjectNet(), nullptr);
}

// ---- Navigation and capture ----

TEST_F(WebViewTest, PageNavigateHidesNavigatesWithoutCacheShowsAndCaptures) {
    // The view is hidden while it navigates and shown again afterwards, and capturing turns on.
    web.PageNavigate(u"http://h/p");
    EXPECT_EQ(view.calls, (std::vector<Text>{u"Visible 0", u"Navigate http://h/p 4", u"Visible 1"}));
    EXPECT_TRUE(web.Capturing());
}

TEST_F(WebViewTest, PageNavigateWithNothingDoesNothing) {
    // An empty address sends no command and leaves capturing off.
    web.PageNavigate(u"");
    EXPECT_TRUE(view.calls.empty());
    EXPECT_FALSE(web.Capturing());
}

TEST_F(WebViewTest, DocumentCompleteCapturesOnlyOnceANavigationAskedForIt) {
    view.bodyHtml = u"<b>x</b>";
    view.bodyText = u"x";
    // Before capturing is on, a finished document leaves m_DocHTML empty.
    web.Web_DocumentComplete(nullptr, u"http://h/");
    EXPECT_EQ(web.m_DocHTML, u"");

    // PageNavigate_Force sends nothing to the view but turns capturing on. The next finished
    // document fills m_DocHTML with the body wrapped in <body> tags and m_DocText with its text.
    web.PageNavigate_Force();
    EXPECT_TRUE(view.calls.empty());
    web.Web_DocumentComplete(nullptr, u"http://h/");
    EXPECT_EQ(web.m_DocHTML, u"<body><b>x</b></body>");
    EXPECT_EQ(web.m_DocText, u"x");

    // Capturing stays on for every later page.
    view.bodyHtml = u"<i>y</i>";
    view.bodyText = u"y";
    web.Web_DocumentComplete(nullptr, u"http://h/2");
    EXPECT_EQ(web.m_DocText, u"y");
}

// Holds a pointer to a clsWEB method with no arguments, the single call it should send, and
// whether capturing is on afterwards.
struct ButtonCase {
    const char* name;
    void (clsWEB::*member)();
    const char16_t* call;
    bool captures;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class BrowserButtons : public WebViewTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(BrowserButtons, PassesTheCommandOn) {
    const auto& c = GetParam();
    (web.*c.member)();
    EXPECT_EQ(view.calls, (std::vector<Text>{c.call}));
    EXPECT_EQ(web.Capturing(), c.captures);
}

// Of these five buttons, only Home turns capturing on.
INSTANTIATE_TEST_SUITE_P(clsWEB, BrowserButtons,
                         testing::Values(ButtonCase{"Home", &clsWEB::PageGoHome, u"GoHome", true},
                                         ButtonCase{"Back", &clsWEB::PageGoBack, u"GoBack", false},
                                         ButtonCase{"Forward", &clsWEB::PageGoForward, u"GoForward", false},
                                         ButtonCase{"Stop", &clsWEB::PageStop, u"Stop", false},
                                         ButtonCase{"Refresh", &clsWEB::PageRefresh, u"Refresh", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the word, spaces become '+' and '&' and '=' are percent-encoded, so "lr=en" stays inside q
// and cannot become a parameter of its own. Non-ASCII text is sent as percent-encoded UTF-8 bytes.
TEST_F(WebViewTest, PageSearchSendsTheWordEncodedAsOneQueryValue) {
    web.PageSearch(u"a b&lr=en 日本");
    ASSERT_EQ(view.calls.size(), 1u);
    const Text& call = view.calls[0];
    // Only the prefix and suffix are checked, so the test does not depend on the host.
    EXPECT_TRUE(call.starts_with(u"Navigate https://")) << ToUtf8(call);
    EXPECT_TRUE(call.ends_with(u"/search?num=100&lr=lang_ja&q=a+b%26lr%3Den+%E6%97%A5%E6%9C%AC 4")) << ToUtf8(call);
    EXPECT_TRUE(web.Capturing());
}

TEST_F(WebViewTest, PageStartShowsTheTextEscapedWithLineBreaks) {
    // '<', '>', '&' and '"' are escaped, and CRLF becomes <br>, inside a centered font paragraph
    // written into the body.
    web.PageStart(u"a<b> & \"c\"\r\nline 2");
    EXPECT_EQ(view.bodyHtml,
              u"<p align=\"center\"><font size=\"2\" face=\"MS Reference Sans Serif\">"
              u"a&lt;b&gt; &amp; &quot;c&quot;<br>line 2</font></p>");
}

TEST_F(WebViewTest, PageStartGivesUpWithoutADocument) {
    // Without a document, PageStart turns the event loop while it waits and then leaves the body
    // untouched.
    view.hasDocument = false;
    view.bodyHtml = u"before";
    web.PageStart(u"text");
    EXPECT_EQ(view.bodyHtml, u"before");
    EXPECT_GT(view.turns, 0);  // the event loop ran while it waited
}

// ---- Waiting ----

TEST_F(WebViewTest, WaitToTimeReturnsOnceThePageCompletes) {
    web.PageNavigate(u"http://h/p");
    int32_t waitTime = 5000;
    // The page finishes on the first try; a limit that is not -1 comes back unchanged.
    EXPECT_TRUE(web.WaitToTime(waitTime, 1));
    EXPECT_EQ(view.turns, 3);
    EXPECT_EQ(waitTime, 5000);
}

TEST_F(WebViewTest, WaitToTimeNavigatesAgainAfterEachTimeOut) {
    // With -1 the fake never finishes loading, so every wait times out.
    view.turnsToLoad = -1;
    web.PageNavigate(u"http://h/slow");
    view.calls.clear();
    int32_t waitTime = 20;
    // With 2 tries of 20 ms each, every timeout repeats the whole hide, navigate, show sequence,
    // which gives six calls.
    EXPECT_FALSE(web.WaitToTime(waitTime, 2));
    const Text again = u"Navigate http://h/slow 4";
    EXPECT_EQ(view.calls, (std::vector<Text>{u"Visible 0", again, u"Visible 1", u"Visible 0", again, u"Visible 1"}));
}

TEST_F(WebViewTest, WaitToTimeTakesTheDefaultForMinusOneAndWritesItBack) {
    web.DefaultWaitTime = 10;
    view.turnsToLoad = -1;
    web.PageNavigate(u"http://h/p");
    // -1 stands for DefaultWaitTime; WaitToTime writes the value it used back through the
    // reference, so waitTime becomes 10.
    int32_t waitTime = -1;
    EXPECT_FALSE(web.WaitToTime(waitTime, 1));
    EXPECT_EQ(waitTime, 10);

    // No try at all with Retry 0.
    view.calls.clear();
    waitTime = 10;
    // With 0 tries, WaitToTime returns false without sending a command.
    EXPECT_FALSE(web.WaitToTime(waitTime, 0));
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(WebViewTest, WaitWaitsOnTheGivenViewOrItsOwn) {
    view.turnsToLoad = -1;
    web.PageNavigate(u"http://h/own");
    other.turnsToLoad = 5;
    other.Navigate(u"http://h/", 0);
    // Waits only on other; the attached view, which never finishes, does not hold it up.
    EXPECT_TRUE(web.Wait(&other));
    EXPECT_FALSE(other.Busy());
    EXPECT_TRUE(view.Busy());  // its own view still loads

    view.turnsToLoad = 2;
    web.PageNavigate(u"http://h/own");
    EXPECT_TRUE(web.Wait());
    EXPECT_FALSE(view.Busy());
}

TEST_F(WebViewTest, WaitPreciseGivesTheBodyOnceLoaded) {
    // Unlike capturing, WaitPrecise returns the body without the <body> wrapper.
    view.bodyHtml = u"<p>done</p>";
    web.PageNavigate(u"http://h/p");
    EXPECT_EQ(web.WaitPrecise(5000), u"<p>done</p>");
}

TEST_F(WebViewTest, WaitPreciseGivesNothingWithoutABody) {
    // With no body, and later with no document, it returns empty once the limit has passed.
    view.hasBody = false;
    web.PageNavigate(u"http://h/p");
    EXPECT_EQ(web.WaitPrecise(200), u"");
    view.hasDocument = false;
    EXPECT_EQ(web.WaitPrecise(20), u"");
}

TEST_F(WebViewTest, WaitAndGetHtmlGivesTheBodyOrNothingAfterTheLimit) {
    view.bodyHtml = u"<p>done</p>";
    view.turnsToLoad = 2;
    web.PageNavigate(u"http://h/p");
    EXPECT_EQ(web.WaitAndGetHTML(5000), u"<p>done</p>");

    view.turnsToLoad = -1;
    web.PageNavigate(u"http://h/never");
    view.hasDocument = false;
    // The page never finishes and has no document, so after 150 ms the result is empty.
    EXPECT_EQ(web.WaitAndGetHTML(150), u"");
}

}  // namespace
}  // namespace kb
