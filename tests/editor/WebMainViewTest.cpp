/*
 * Checks WebMainView and QtHost's editor transfers against a loopback server that answers with the
 * pages Route defines. Navigate starts a fetch and returns at once. Busy and WaitUntilLoaded
 * report and wait for its end, and then toPlainText, LocationUrl and the body accessors show the
 * result. A page that cannot be fetched is shown as one line in the view rather than a prompt, and
 * a clicked link is handed to whatever xdg-open the PATH finds. The EditorTransfer tests use the
 * same server through QtHost::Transfer.
 */
#include "editor/WebMainView.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "editor/QtHost.h"
#include "editor/QtText.h"
#include "foundation/WebTransfer.h"
#include "platform/CodePage.h"
#include "tests/editor/EditorFixture.h"
#include "tests/foundation/LoopbackServer.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::editor {
namespace {

// UTF-8 is declared in the header for page.htm. ansi.htm names no charset. slow.htm is sent in
// pieces, and every other path gives a 404.
test::ServedResponse Route(const test::ServedRequest& request) {
    test::ServedResponse r;
    if (request.target == "/page.htm") {
        r.headers = {{"Content-Type", "text/html; charset=UTF-8"}};
        r.body = "<html><body><p>\xE6\x97\xA5\xE6\x9C\xAC</p><a href=\"sub/next.htm\">next</a></body></html>";
    } else if (request.target == "/ansi.htm") {
        r.headers = {{"Content-Type", "text/html"}};
        r.body = "<p>\x93\xfa\x96\x7b</p>";  // in the ANSI code page
    } else if (request.target == "/slow.htm") {
        r.body = "<p>slow</p>";
        // Four pieces with 150 ms pauses make the 600 ms the first test relies on.
        r.pieces = 4;
        r.pause = std::chrono::milliseconds(150);
    } else {
        r.status = 404;
        r.reason = "Not Found";
        r.body = "Not Found";
    }
    return r;
}

class WebMainViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
    // The prompt record is cleared before each test, so the check that no box was shown sees only
    // this test's prompts.
    void SetUp() override { test::Prompts().Clear(); }
    test::LoopbackServer server{Route};
    WebMainView view;
};

TEST_F(WebMainViewTest, FetchesThePageWithoutHoldingTheWindow) {
    QElapsedTimer clock;
    clock.start();
    view.Navigate(server.Url("/slow.htm"), WebView::kNoCache);
    EXPECT_LT(clock.elapsed(), 300);  // the page takes 600 ms to come
    EXPECT_TRUE(view.Busy());
    // 50 ms is far less than the page needs, so this wait must give false and leave the fetch
    // running for the next wait.
    EXPECT_FALSE(view.WaitUntilLoaded(50));  // the wait has its limit
    EXPECT_TRUE(view.WaitUntilLoaded(5000));
    EXPECT_EQ(view.toPlainText(), u"slow"_qs);
}

TEST_F(WebMainViewTest, ReadsThePageInItsDeclaredEncoding) {
    view.Navigate(server.Url("/page.htm"), WebView::kNoCache);
    ASSERT_TRUE(view.WaitUntilLoaded(5000));
    EXPECT_TRUE(view.toPlainText().startsWith(u"日本"_qs));
    EXPECT_EQ(view.LocationUrl(), server.Url("/page.htm"));
    // With no charset in the header, the bytes are read in the ANSI code page and must give the
    // same text as the UTF-8 page.
    view.Navigate(server.Url("/ansi.htm"), WebView::kNoCache);
    ASSERT_TRUE(view.WaitUntilLoaded(5000));
    EXPECT_EQ(view.toPlainText(), u"日本"_qs);
}

TEST_F(WebMainViewTest, APageThatCannotBeHadIsSaidInOneLineWithoutABox) {
    view.SetBodyInnerHtml(u"<p>before</p>");
    view.Navigate(server.Url("/missing.htm"), WebView::kNoCache);
    ASSERT_TRUE(view.WaitUntilLoaded(5000));
    // A 404 still counts as loaded. The view shows the status code and reason in one line.
    EXPECT_EQ(view.toPlainText(), u"ページを表示できません（HTTP 404 Not Found）"_qs);
    // A port that refuses connections fails with no HTTP status, so only the start of the line and
    // its being one line are checked.
    test::RefusingPort refusing;
    view.Navigate(u"http://" + refusing.HostPort() + u"/", WebView::kNoCache);
    ASSERT_TRUE(view.WaitUntilLoaded(5000));
    const QString said = view.toPlainText();
    EXPECT_TRUE(said.startsWith(u"ページを表示できません（"_qs)) << said.toStdString();
    EXPECT_FALSE(said.contains(u'\n')) << said.toStdString();
    // The line is the view's, not the page's: the page reads as empty.
    EXPECT_EQ(view.BodyInnerHtml(), u"");
    EXPECT_EQ(view.BodyInnerText(), u"");
    EXPECT_TRUE(test::Prompts().Shown().empty());
    // The next page that comes replaces the line.
    view.Navigate(server.Url("/page.htm"), WebView::kNoCache);
    ASSERT_TRUE(view.WaitUntilLoaded(5000));
    EXPECT_TRUE(view.toPlainText().startsWith(u"日本"_qs));
}

TEST_F(WebMainViewTest, OnlyWebAddressesAreFetched) {
    // Other schemes and an empty address start nothing: the view stays idle and empty, and the
    // server never sees a request.
    for (const char16_t* address : {u"file:///etc/hostname", u"javascript:alert(1)", u"ftp://127.0.0.1/x", u""}) {
        view.Navigate(address, WebView::kNoCache);
        EXPECT_FALSE(view.Busy()) << ToQString(address).toStdString();
        EXPECT_TRUE(view.toPlainText().isEmpty());
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebMainViewTest, LinksOpenInTheUsersBrowserAndOnlyWebOnes) {
    test::TempDir dir;
    test::InstallRecorder(dir.path() / "bin" / "xdg-open");
    const auto record = dir.path() / "record";
    // PATH holds only the recorder's folder, so opening a link runs the recorder, which the test
    // reads back through the file named by KB_RECORD_FILE.
    test::ScopedEnv path{"PATH", (dir.path() / "bin").c_str()};
    test::ScopedEnv recordEnv{"KB_RECORD_FILE", record.c_str()};
    view.Navigate(server.Url("/page.htm"), WebView::kNoCache);
    ASSERT_TRUE(view.WaitUntilLoaded(5000));

    emit view.anchorClicked(QUrl(u"javascript:alert(1)"_qs));
    emit view.anchorClicked(QUrl(u"file:///etc/passwd"_qs));
    // Neither non-web link may reach the recorder within 300 ms.
    EXPECT_FALSE(test::WaitForRecord(record, std::chrono::milliseconds(300)));
    // A relative link is resolved against the page's address before it is handed on, as the
    // expected argv shows.
    emit view.anchorClicked(QUrl(u"sub/next.htm"_qs));
    const auto opened = test::WaitForRecord(record);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->argv, (std::vector<std::string>{"xdg-open", ToUtf8(server.Url("/sub/next.htm"))}));
    EXPECT_EQ(view.toPlainText().left(2), u"日本"_qs);  // the view itself stays on its page
}

// The editor's transfers run on its event loop behind the same interface as the
// blocking ones.
class EditorTransfer : public WebMainViewTest {
protected:
    // Transfer itself must succeed each time; whether a whole answer arrived is reported in
    // response.completed.
    HttpResponse Get(const std::u16string& url, long totalTimeoutMs = 5000) {
        HttpRequest request;
        request.url = ToUtf8(url);
        request.totalTimeoutMs = totalTimeoutMs;
        HttpResponse response;
        EXPECT_TRUE(host.Transfer(request, response));
        return response;
    }
    QtHost host{QtHost::Role::Editor};
};

TEST_F(EditorTransfer, GivesTheAnswerWithItsStatusAndHeaders) {
    const HttpResponse page = Get(server.Url("/page.htm"));
    EXPECT_TRUE(page.completed);
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(FindHeader(page.headers, "content-type"), "text/html; charset=UTF-8");
    // Route is called directly to get the exact body the server sent.
    EXPECT_EQ(page.body, Route({"/page.htm", ""}).body);

    const HttpResponse missing = Get(server.Url("/missing.htm"));
    EXPECT_TRUE(missing.completed);  // an answer arrived, whatever its status
    EXPECT_EQ(missing.status, 404);
}

TEST_F(EditorTransfer, FailsWhenNothingOrTooLittleArrives) {
    test::RefusingPort refusing;
    EXPECT_FALSE(Get(u"http://" + refusing.HostPort() + u"/").completed);
    // A 100 ms total limit ends the slow page well before its 600 ms are over.
    EXPECT_FALSE(Get(server.Url("/slow.htm"), 100).completed);
    // A non-web address gives no completed answer either.
    EXPECT_FALSE(Get(u"file:///etc/hostname").completed);
}

TEST_F(EditorTransfer, ARunWithoutTheWindowMakesItsOwnBlockingTransfer) {
    QtHost dialogs{QtHost::Role::DialogsOnly};
    HttpRequest request;
    request.url = ToUtf8(server.Url("/page.htm"));
    HttpResponse response;
    // With the DialogsOnly role, Transfer gives false, leaving the transfer to be made elsewhere.
    EXPECT_FALSE(dialogs.Transfer(request, response));
}

}  // namespace
}  // namespace kb::editor
