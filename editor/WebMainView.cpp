#include "editor/WebMainView.h"

#include <QEventLoop>
#include <QTimer>
#include <utility>

#include "editor/QtText.h"
#include "editor/WebAccess.h"
#include "foundation/UserAgent.h"
#include "foundation/WebTransfer.h"
#include "platform/Process.h"

namespace kb::editor {
namespace {
constexpr int kPageTimeoutMs = 30000;
}  // namespace

WebMainView::WebMainView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &WebMainView::OpenInUsersBrowser);
}

WebMainView::~WebMainView() {
    // A page still on its way is dropped with the view, before what fetched it.
    fetch_.reset();
    fetcher_.reset();
}

bool WebMainView::IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https");
}

void WebMainView::Navigate(const std::u16string& url, int /*flags*/) {
    Stop();
    location_ = url;
    if (home_.empty()) home_ = url;
    clear();
    body_.clear();
    failed_ = false;
    if (!IsWebAddress(QUrl(ToQString(url)))) {
        emit loadFinished(false);
        return;
    }
    if (holding_)
        held_ = true;
    else
        Fetch();
}

void WebMainView::HoldFetches(bool hold) {
    holding_ = hold;
    if (!hold && held_) Fetch();
}

void WebMainView::Fetch() {
    held_ = false;
    QString why;
    WebAccess* web = Web(&why);
    if (!web) {
        PageAnswer none;
        none.failure = why;
        Finished(std::move(none));
        return;
    }
    if (!fetcher_) fetcher_ = web->NewPageFetcher();
    fetch_ = fetcher_->Get(QUrl(ToQString(location_)), ToQString(UserAgent), kPageTimeoutMs,
                           [this](PageAnswer answer) { Finished(std::move(answer)); });
}

void WebMainView::Finished(PageAnswer answer) {
    fetch_.reset();
    const bool ok = answer.transferred && IsWebAddress(answer.url);
    if (ok) {
        body_ = ToQString(PageText(answer.headers,
                                   std::string_view(answer.body.constData(), static_cast<size_t>(answer.body.size()))));
        setHtml(body_);
    } else {
        // As a browser does: one line in the view, no box; the page itself stays empty.
        failed_ = true;
        setHtml(u"<p>ページを表示できません（"_qs + answer.failure.toHtmlEscaped() + u"）</p>"_qs);
    }
    emit loadFinished(ok);
}

void WebMainView::GoHome() {
    if (!home_.empty()) Navigate(home_, kNoCache);
}

void WebMainView::Stop() {
    if (!Busy()) return;
    held_ = false;
    fetch_.reset();
    emit loadFinished(false);
}

bool WebMainView::WaitUntilLoaded(int timeoutMs) {
    if (held_) Fetch();  // someone waits for it: the hold ends for this page
    if (!fetch_) return true;
    QEventLoop loop;
    connect(this, &WebMainView::loadFinished, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0) QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !fetch_;
}

std::optional<std::u16string> WebMainView::BodyOuterHtml() const { return u"<body>" + FromQString(body_) + u"</body>"; }
std::optional<std::u16string> WebMainView::BodyInnerHtml() const { return FromQString(body_); }
std::optional<std::u16string> WebMainView::BodyInnerText() const { return failed_ ? u"" : FromQString(toPlainText()); }

bool WebMainView::SetBodyInnerHtml(const std::u16string& html) {
    failed_ = false;
    body_ = ToQString(html);
    setHtml(body_);
    return true;
}

void WebMainView::SetBusyPointer(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void WebMainView::OpenInUsersBrowser(const QUrl& link) {
    const QUrl target = QUrl(ToQString(location_)).resolved(link);
    if (IsWebAddress(target)) process::OpenWithAssociatedProgram(target.toString(QUrl::FullyEncoded).toStdString());
}

}  // namespace kb::editor
