/*
 * Fetches http and https pages for the embedded text browser on the event loop and shows each as
 * the HTML that PageText builds from the reply's headers and body. Navigate aborts any page still
 * on its way, resets what is shown and starts one reply held in reply_. Finished acts only on that
 * reply, so a reply that Stop or a newer Navigate abandoned is just deleted. Busy, ReadyState and
 * WaitUntilLoaded all read reply_, which is set exactly while a page is on its way. body_ keeps
 * the last HTML set, and failed_ marks the failure line so that BodyInnerText gives no text for
 * it.
 */
#include "editor/WebMainView.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <utility>

#include "editor/QtText.h"
#include "foundation/UserAgent.h"
#include "foundation/WebTransfer.h"
#include "platform/Process.h"

namespace kb::editor {
namespace {
// The stall timeout of each page request: Qt gives up when no data moves for this long, not when
// the whole page takes longer.
constexpr int kPageTimeoutMs = 30000;

// Why a page could not be had, short: the server's status, or what the transfer met.
QString FailureReason(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP status the server never answered, so Qt's own error text is the only reason
    // there is.
    if (!status.isValid()) return reply.errorString();
    // For example, status 404 with phrase "Not Found" gives "HTTP 404 Not Found"; trimmed drops
    // the trailing blank when the phrase is empty.
    return (u"HTTP "_qs + QString::number(status.toInt()) + u' ' +
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
        .trimmed();
}
}  // namespace

// The manager is a child of the view, so Qt deletes it, and with it any reply, together with the
// view.
WebMainView::WebMainView(QWidget* parent) : QTextBrowser(parent), network_(new QNetworkAccessManager(this)) {
    // With both switched off, a click only emits anchorClicked, so the view never loads a link
    // into itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &WebMainView::OpenInUsersBrowser);
}

WebMainView::~WebMainView() {
    // A page still on its way is dropped with the view.
    if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
        // abort emits finished, and without the disconnect the lambda would call Finished on a
        // view being destroyed.
        reply->disconnect(this);
        reply->abort();
    }
}

bool WebMainView::IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lower case, so "HTTPS:" counts too; every other scheme is refused
    // both here and in OpenInUsersBrowser.
    return url.isValid() && (scheme == u"http" || scheme == u"https");
}

std::string WebMainView::HeaderText(const QNetworkReply& reply) {
    std::string headers;
    // For example, a Content-Type header gives the line "Content-Type: text/html" plus CR LF.
    for (const auto& [name, value] : reply.rawHeaderPairs())
        headers += name.toStdString() + ": " + value.toStdString() + "\r\n";
    return headers;
}

void WebMainView::Navigate(const std::u16string& url, int /*flags*/) {
    // Stop aborts the earlier reply after clearing reply_, so that reply's Finished only deletes
    // it, and loadFinished(false) is emitted for it.
    Stop();
    location_ = url;
    // The first address ever navigated to becomes home for GoHome.
    if (home_.empty()) home_ = url;
    clear();
    body_.clear();
    failed_ = false;
    const QUrl address(ToQString(url));
    // A non-web address still becomes the location but is never fetched: the view stays empty and
    // reply_ stays null, so WaitUntilLoaded returns at once.
    if (!IsWebAddress(address)) {
        emit loadFinished(false);
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(kPageTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!UserAgent.empty()) request.setHeader(QNetworkRequest::UserAgentHeader, ToQString(UserAgent));
    reply_ = network_->get(request);
    QNetworkReply* reply = reply_;
    // The lambda keeps its own reply pointer, so Finished can tell the current reply from an
    // abandoned one.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Finished(reply); });
}

void WebMainView::Finished(QNetworkReply* reply) {
    // deleteLater, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    // Stop has already emitted loadFinished for an abandoned reply, so nothing is emitted twice.
    if (reply != reply_) return;  // an abandoned page
    reply_ = nullptr;
    // The final address after redirects is checked again, so a redirect to another scheme counts
    // as a failure.
    const bool ok = reply->error() == QNetworkReply::NoError && IsWebAddress(reply->url());
    if (ok) {
        const QByteArray bytes = reply->readAll();
        body_ = ToQString(
            PageText(HeaderText(*reply), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
        setHtml(body_);
    } else {
        // As a browser does: one line in the view, no box; the page itself stays empty.
        failed_ = true;
        // The reason is escaped so that a server's phrase or Qt's error text shows as text, not
        // markup.
        setHtml(u"<p>ページを表示できません（"_qs + FailureReason(*reply).toHtmlEscaped() + u"）</p>"_qs);
    }
    emit loadFinished(ok);
}

void WebMainView::GoHome() {
    if (!home_.empty()) Navigate(home_, kNoCache);
}

void WebMainView::Stop() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // reply_ is cleared first, so the finished signal raised by abort reaches Finished as an
    // abandoned reply.
    reply->abort();
    emit loadFinished(false);
}

// A nested loop that ends on loadFinished or after timeoutMs (a negative value waits without a
// limit), holding back user input; true only when no page is still on its way.
bool WebMainView::WaitUntilLoaded(int timeoutMs) {
    if (!reply_) return true;
    QEventLoop loop;
    connect(this, &WebMainView::loadFinished, &loop, &QEventLoop::quit);
    if (timeoutMs >= 0) QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !reply_;
}

std::optional<std::u16string> WebMainView::BodyOuterHtml() const { return u"<body>" + FromQString(body_) + u"</body>"; }
std::optional<std::u16string> WebMainView::BodyInnerHtml() const { return FromQString(body_); }
std::optional<std::u16string> WebMainView::BodyInnerText() const { return failed_ ? u"" : FromQString(toPlainText()); }

bool WebMainView::SetBodyInnerHtml(const std::u16string& html) {
    failed_ = false;
    // Setting a body clears failed_, so BodyInnerText reads the new text.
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
