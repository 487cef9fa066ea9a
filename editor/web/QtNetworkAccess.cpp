// The editor's web access on Qt Network (editor/WebAccess.h). Built into a library of its
// own, which the editor loads the first time it fetches something.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <utility>

#include "editor/WebAccess.h"

namespace kb::editor {
namespace {

// A reply's header lines as they came, each ended by CR LF.
std::string HeaderText(const QNetworkReply& reply) {
    // Same text as WebMainView::HeaderText builds: each raw header as "name: value" plus CR LF, in
    // the order received.
    std::string headers;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        headers += name.toStdString() + ": " + value.toStdString() + "\r\n";
    return headers;
}

// Why a page could not be had, short: the server's status, or what the transfer met.
QString FailureReason(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return reply.errorString();
    // For example, "HTTP 500 Internal Server Error"; a successful reply yields "HTTP 200 OK" here
    // too.
    return (QStringLiteral("HTTP ") + QString::number(status.toInt()) + u' ' +
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
        .trimmed();
}

// An answer counts as complete when the server answered, whatever its status.
bool AnswerArrived(const QNetworkReply& reply) {
    const auto error = reply.error();
    // A valid status means an HTTP answer came; the range from ContentAccessDenied to
    // UnknownServerError holds Qt's content, protocol and server errors, so a 404 counts, while a
    // stall, a cut connection or an abort (OperationCanceledError) does not.
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
           (error == QNetworkReply::NoError ||
            (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError));
}

class QtPageFetch final : public PageFetch {
public:
    QtPageFetch(QNetworkReply* reply, std::function<void(PageAnswer)> done) : reply_(reply), done_(std::move(done)) {
        // The reply is the connection's context, so the connection ends with the reply; the lambda
        // captures this fetch, which is why the destructor disconnects.
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { Finished(); });
    }
    ~QtPageFetch() override {
        // Dropped: whatever the reply still does reaches nobody.
        reply_->disconnect();
        if (!reply_->isFinished()) reply_->abort();
        // deleteLater, because `done` may delete this fetch while the reply's finished signal is
        // still running.
        reply_->deleteLater();
    }

private:
    void Finished() {
        PageAnswer answer;
        // A 404 gives transferred false, yet url and headers are still filled and failure explains
        // it.
        answer.transferred = reply_->error() == QNetworkReply::NoError;
        answer.url = reply_->url();
        answer.headers = HeaderText(*reply_);
        if (answer.transferred) answer.body = reply_->readAll();
        answer.failure = FailureReason(*reply_);
        // The answer may end this fetch: nothing of it is touched after.
        const auto done = std::move(done_);
        done(std::move(answer));
    }

    QNetworkReply* reply_;
    std::function<void(PageAnswer)> done_;
};

class QtPageFetcher final : public PageFetcher {
public:
    std::unique_ptr<PageFetch> Get(const QUrl& url, const QString& userAgent, int stallTimeoutMs,
                                   std::function<void(PageAnswer)> done) override {
        QNetworkRequest request(url);
        request.setTransferTimeout(stallTimeoutMs);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        if (!userAgent.isEmpty()) request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
        // All fetches of this fetcher share network_ and so its cookies; each reply is network_'s
        // child, which is why fetches must go before the fetcher.
        return std::make_unique<QtPageFetch>(network_.get(request), std::move(done));
    }

private:
    QNetworkAccessManager network_;
};

class QtWebAccess final : public WebAccess {
public:
    // Each fetcher has its own manager, so cookies are never shared between views.
    std::unique_ptr<PageFetcher> NewPageFetcher() override { return std::make_unique<QtPageFetcher>(); }

    void Transfer(const HttpRequest& request, HttpResponse& response) override {
        // A fresh manager per transfer: no cookies or connections carry over between transfers.
        QNetworkAccessManager network;
        switch (request.access) {
            case ProxyAccess::Direct: network.setProxy(QNetworkProxy::NoProxy); break;
            case ProxyAccess::Named: {
                // The proxy text is read as host[:port]: "cache:3128" gives port 3128, and a bare
                // "cache" gives port 80.
                const QUrl proxy(QStringLiteral("http://") + QString::fromStdString(request.proxy));
                network.setProxy(
                    QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host(), static_cast<quint16>(proxy.port(80))));
                break;
            }
            // System keeps the manager's default, Qt's application-wide proxy setting.
            case ProxyAccess::System: break;
        }
        QNetworkRequest get(QUrl(QString::fromStdString(request.url)));
        get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        if (!request.userAgent.empty())
            get.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(request.userAgent));
        // Zero leaves the request without a stall timeout of its own.
        if (request.stallTimeoutMs > 0) get.setTransferTimeout(static_cast<int>(request.stallTimeoutMs));
        QNetworkReply* reply = network.get(get);
        QEventLoop loop;
        std::string body;
        // onPiece sees the whole body received so far; returning false aborts the reply, which
        // finishes it and quits the loop.
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            const QByteArray piece = reply->readAll();
            body.append(piece.constData(), static_cast<size_t>(piece.size()));
            if (request.onPiece && !request.onPiece(body)) reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (request.totalTimeoutMs > 0)
            QTimer::singleShot(static_cast<int>(request.totalTimeoutMs), reply, &QNetworkReply::abort);
        // A reply that has already finished would never quit the loop.
        if (!reply->isFinished()) loop.exec();
        // Bytes left unread by readyRead, for example after an abort, are added last.
        const QByteArray rest = reply->readAll();
        body.append(rest.constData(), static_cast<size_t>(rest.size()));
        response.completed = AnswerArrived(*reply);
        // Status is 0 when no answer came.
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Appends to whatever headers the response already holds.
        response.headers += HeaderText(*reply);
        response.body = std::move(body);
        reply->deleteLater();
    }
};

}  // namespace
}  // namespace kb::editor

// An unmangled, default-visible entry point, so the library's loader can find it by name; the
// static object is built at the first call and shared by every later one.
extern "C" __attribute__((visibility("default"))) kb::editor::WebAccess* kb_editor_web() {
    static kb::editor::QtWebAccess access;
    return &access;
}
