#pragma once
// A web view for tests: it records what it was asked, and a navigation "loads" over a
// given number of turns of the event loop: waiting for it turns them at once (a blocking
// wait), and so does the program's event loop (app::ProcessPendingEvents) while the view
// is attached to it.
#include <optional>
#include <string>
#include <vector>

#include "foundation/WebView.h"
#include "tests/support/TestHost.h"

namespace kb::test {

class FakeWebView : public WebView {
public:
    // What a page looks like once loaded.
    std::u16string bodyHtml = u"<p>loaded</p>";
    std::u16string bodyText = u"loaded";
    int turnsToLoad = 3;  // event-loop turns until a navigation completes; -1 = never
    bool hasDocument = true;
    bool hasBody = true;

    // What happened.
    std::vector<std::u16string> calls;  // "Navigate <url> <flags>", "Visible 0", "GoHome", ...
    std::vector<bool> pointer;          // every SetBusyPointer
    int turns = 0;

    void SetVisible(bool visible) override { calls.push_back(visible ? u"Visible 1" : u"Visible 0"); }
    void Navigate(const std::u16string& url, int flags) override {
        calls.push_back(u"Navigate " + url + u" " + static_cast<char16_t>(u'0' + flags));
        location = url;
        StartLoad();
    }
    void GoHome() override { Record(u"GoHome"); }
    void GoBack() override { Record(u"GoBack"); }
    void GoForward() override { Record(u"GoForward"); }
    void Stop() override { Record(u"Stop"); }
    void Refresh() override { Record(u"Refresh"); }

    bool WaitUntilLoaded(int /*timeoutMs*/) override {
        Turn();  // the waiting lets pending events through at least once
        while (loading && turnsToLoad >= 0) Turn();
        return !loading;  // a page that never loads gives up at once, as if timed out
    }
    bool Busy() const override { return loading; }
    int ReadyState() const override { return loading ? 1 : kReadyComplete; }
    std::u16string LocationUrl() const override { return location; }
    bool HasDocument() const override { return hasDocument; }
    bool HasBody() const override { return hasDocument && hasBody; }
    std::optional<std::u16string> BodyOuterHtml() const override {
        if (!HasBody()) return std::nullopt;
        return u"<body>" + bodyHtml + u"</body>";
    }
    std::optional<std::u16string> BodyInnerHtml() const override {
        if (!HasBody()) return std::nullopt;
        return bodyHtml;
    }
    std::optional<std::u16string> BodyInnerText() const override {
        if (!HasBody()) return std::nullopt;
        return bodyText;
    }
    bool SetBodyInnerHtml(const std::u16string& html) override {
        if (!HasBody()) return false;
        bodyHtml = html;
        return true;
    }
    // One turn of the event loop.
    void Turn() {
        ++turns;
        if (loading && turnsToLoad >= 0 && --remaining <= 0) loading = false;
    }
    void SetBusyPointer(bool busy) override { pointer.push_back(busy); }

    std::u16string location;
    bool loading = false;

private:
    void Record(const std::u16string& call) { calls.push_back(call); }
    void StartLoad() {
        loading = true;
        remaining = turnsToLoad;
    }
    int remaining = 0;
};

// Lets the views make progress whenever the program's event loop turns, while this lives.
class EventLoopDriving {
public:
    explicit EventLoopDriving(std::vector<FakeWebView*> views) {
        Hosts().pendingEvents = [views] {
            for (FakeWebView* view : views) view->Turn();
        };
    }
    ~EventLoopDriving() { Hosts().pendingEvents = nullptr; }
    EventLoopDriving(const EventLoopDriving&) = delete;
    EventLoopDriving& operator=(const EventLoopDriving&) = delete;
};

}  // namespace kb::test
