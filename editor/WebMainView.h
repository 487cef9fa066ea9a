#pragma once
// The main window's embedded web view: a QTextBrowser (no scripts) that fetches http and
// https pages itself on the event loop, never blocking the window. A page that cannot be
// had leaves the page empty and the view says so in one line. Links open in the user's
// browser.
#include <QTextBrowser>
#include <QUrl>
#include <memory>
#include <string>

#include "foundation/WebView.h"

namespace kb::editor {

class PageFetch;
class PageFetcher;
struct PageAnswer;

class WebMainView final : public QTextBrowser, public WebView {
    Q_OBJECT
public:
    explicit WebMainView(QWidget* parent = nullptr);
    ~WebMainView() override;

    void SetVisible(bool visible) override { setVisible(visible); }
    void Navigate(const std::u16string& url, int flags) override;
    void GoHome() override;
    void GoBack() override {}
    void GoForward() override {}
    void Stop() override;
    void Refresh() override { Navigate(location_, kNoCache); }
    bool WaitUntilLoaded(int timeoutMs) override;
    bool Busy() const override { return fetch_ != nullptr || held_; }
    int ReadyState() const override { return Busy() ? 1 : kReadyComplete; }
    std::u16string LocationUrl() const override { return location_; }
    bool HasDocument() const override { return true; }
    bool HasBody() const override { return true; }
    std::optional<std::u16string> BodyOuterHtml() const override;
    std::optional<std::u16string> BodyInnerHtml() const override;
    std::optional<std::u16string> BodyInnerText() const override;
    bool SetBodyInnerHtml(const std::u16string& html) override;
    void SetBusyPointer(bool busy) override;

    // While held, a page asked for waits (busy) until the hold ends or someone waits for
    // it: the main window holds its view until it has shown itself.
    void HoldFetches(bool hold);

    // Only these two schemes are ever fetched or opened.
    static bool IsWebAddress(const QUrl& url);

signals:
    void loadFinished(bool ok);

private:
    void Fetch();
    void Finished(PageAnswer answer);
    void OpenInUsersBrowser(const QUrl& link);

    std::unique_ptr<PageFetcher> fetcher_;  // made at the first fetch
    std::unique_ptr<PageFetch> fetch_;      // the page on its way
    bool holding_ = false;
    bool held_ = false;  // a page waits for the hold to end
    std::u16string location_;
    std::u16string home_;
    QString body_;
    bool failed_ = false;  // the view shows the line about a page that could not be had
};

}  // namespace kb::editor
