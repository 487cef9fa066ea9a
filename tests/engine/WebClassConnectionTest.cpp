// The web class as the program connects it (ConnectWebClass): its failures go to the
// developer log, and its start page names the program's version.
#include "foundation/clsWEB.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Program.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/foundation/FakeWebView.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using Text = std::u16string;

class WebViewTest : public testing::Test {
protected:
    // Each test sets a program folder and attaches the fake view to the web class before using it.
    void SetUp() override {
        app::SetProgramFolder("/opt/kb");
        web.Object(&view);
    }
    test::FakeWebView view;
    test::EventLoopDriving loop{{&view}};
    clsWEB web;
};

TEST_F(WebViewTest, AFailedPageReadIsLoggedInTheDeveloperEdition) {
    const std::filesystem::path log = app::ProgramOutputFolder() / "Debug.Log";
    const Text title = app::Title();
    // A negative turn count keeps the page from ever finishing. With no document,
    // WaitAndGetHTML(20) then gives up and returns an empty string.
    view.turnsToLoad = -1;
    web.PageNavigate(u"http://h/never");
    view.hasDocument = false;

    // With the plain title the failure is not logged; only the title with Vestrum writes the line
    // checked below.
    app::SetTitle(u"Kestrelbay");
    EXPECT_EQ(web.WaitAndGetHTML(20), u"");
    EXPECT_FALSE(std::filesystem::exists(log));

    app::SetTitle(u"Kestrelbay Vestrum");
    EXPECT_EQ(web.WaitAndGetHTML(20), u"");
    // The title is restored before the assertion so a failure cannot leave the developer title set
    // for later tests.
    app::SetTitle(title);
    EXPECT_EQ(test::ReadBytes(log), "x Html Acquisition failure\r\n");
}

TEST_F(WebViewTest, PageStartWithoutTextShowsTheProgramAndItsVersion) {
    web.PageStart(u"");
    EXPECT_NE(view.bodyHtml.find(app::Title() + u"<br>Version " + GetVersionText() + u"<br>"), Text::npos)
        << ToUtf8(view.bodyHtml);
}

}  // namespace
}  // namespace kb
