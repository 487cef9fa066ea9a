#pragma once
// The main window's embedded web view: a QTextBrowser (no scripts) that fetches http and
// https pages itself on the event loop, never blocking the window. A page that cannot be
// had leaves the page empty and the view says so in one line. Links open in the user's
// browser.
#include <QTextBrowser>
#include <QUrl>
#include <string>

#include "foundation/WebView.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace kb::editor {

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
    bool Busy() const override { return reply_ != nullptr; }
    int ReadyState() const override { return reply_ ? 1 : kReadyComplete; }
    std::u16string LocationUrl() const override { return location_; }
    bool HasDocument() const override { return true; }
    bool HasBody() const override { return true; }
    std::optional<std::u16string> BodyOuterHtml() const override;
    std::optional<std::u16string> BodyInnerHtml() const override;
    std::optional<std::u16string> BodyInnerText() const override;
    bool SetBodyInnerHtml(const std::u16string& html) override;
    void SetBusyPointer(bool busy) override;

    // Only these two schemes are ever fetched or opened.
    static bool IsWebAddress(const QUrl& url);
    // A reply's header lines as they came, each ended by CR LF.
    static std::string HeaderText(const QNetworkReply& reply);

signals:
    void loadFinished(bool ok);

private:
    void Finished(QNetworkReply* reply);
    void OpenInUsersBrowser(const QUrl& link);

    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    std::u16string location_;
    std::u16string home_;
    QString body_;
    bool failed_ = false;  // the view shows the line about a page that could not be had
};

}  // namespace kb::editor
