#pragma once
// The embedded web view as the web access class drives it, and the mouse pointer of the
// window it sits in. The editor supplies the real one (EditorHost::WebMain); the core
// never creates one, so it needs no toolkit. Waiting for a page is the view's own
// business: the editor's waits on its event loop with a time-out, a test's view loads at
// once or never.
#include <optional>
#include <string>

namespace kb {

class WebView {
public:
    virtual ~WebView() = default;

    // Navigation flag that asks for a fresh copy instead of the cache.
    static constexpr int kNoCache = 4;
    // Ready state of a completely loaded document.
    static constexpr int kReadyComplete = 4;

    virtual void SetVisible(bool visible) = 0;
    virtual void Navigate(const std::u16string& url, int flags) = 0;
    virtual void GoHome() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;

    // Waits until the page in progress is complete (ready state complete, not busy), no
    // longer than `timeoutMs` (-1: no limit); the window goes on handling its events
    // meanwhile. True when the page is complete.
    virtual bool WaitUntilLoaded(int timeoutMs) = 0;

    virtual bool Busy() const = 0;
    virtual int ReadyState() const = 0;
    virtual std::u16string LocationUrl() const = 0;

    // The current document and its body; nullopt when there is none (or reading fails).
    virtual bool HasDocument() const = 0;
    virtual bool HasBody() const = 0;
    virtual std::optional<std::u16string> BodyOuterHtml() const = 0;
    virtual std::optional<std::u16string> BodyInnerHtml() const = 0;
    virtual std::optional<std::u16string> BodyInnerText() const = 0;
    // Replaces the body's content; false when there is no body to write into.
    virtual bool SetBodyInnerHtml(const std::u16string& html) = 0;

    // The hourglass pointer while a transfer runs (true), the normal pointer again (false).
    virtual void SetBusyPointer(bool busy) = 0;
};

}  // namespace kb
