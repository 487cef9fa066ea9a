#include "editor/QtHost.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "editor/FirstIdle.h"
#include "editor/FormMain.h"
#include "editor/QtFileChooser.h"
#include "editor/QtFolderChooser.h"
#include "editor/QtPrompt.h"
#include "editor/QtText.h"
#include "editor/WebMainView.h"
#include "foundation/ControlState.h"
#include "foundation/WebTransfer.h"
#include "platform/App.h"

namespace kb::editor {
namespace {

std::unique_ptr<FormMainWindow> g_window;

// An answer counts as complete when the server answered, whatever its status.
bool AnswerArrived(const QNetworkReply& reply) {
    const auto error = reply.error();
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
           (error == QNetworkReply::NoError || (error >= QNetworkReply::ContentAccessDenied &&
                                                error <= QNetworkReply::UnknownServerError));
}

}  // namespace

MsgResult QtHost::ShowMessage(const MessageBoxRequest& request) { return QtPrompt().Show(request); }

std::optional<std::u16string> QtHost::ChooseFolder(const std::u16string& title) {
    return QtFolderChooser().ChooseFolder(title);
}

std::optional<std::u16string> QtHost::ChooseFile(const FileChooserRequest& request) {
    return ChooseOpenFile(request);
}

WebView* QtHost::WebMain() { return window_ ? window_->WebMain() : nullptr; }

void QtHost::ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void QtHost::WaitWithEvents(int milliseconds) {
    if (!QCoreApplication::instance()) return EditorHost::WaitWithEvents(milliseconds);
    QEventLoop loop;
    QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

bool QtHost::Transfer(const HttpRequest& request, HttpResponse& response) {
    if (role_ != Role::Editor) return false;
    const QUrl url(QString::fromStdString(request.url));
    if (!WebMainView::IsWebAddress(url)) return true;  // nothing else is ever fetched
    QNetworkAccessManager network;
    switch (request.access) {
        case ProxyAccess::Direct: network.setProxy(QNetworkProxy::NoProxy); break;
        case ProxyAccess::Named: {
            const QUrl proxy(u"http://"_qs + QString::fromStdString(request.proxy));
            network.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host(), static_cast<quint16>(proxy.port(80))));
            break;
        }
        case ProxyAccess::System: break;
    }
    QNetworkRequest get(url);
    get.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!request.userAgent.empty())
        get.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(request.userAgent));
    if (request.stallTimeoutMs > 0) get.setTransferTimeout(static_cast<int>(request.stallTimeoutMs));
    QNetworkReply* reply = network.get(get);
    QEventLoop loop;
    std::string body;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray piece = reply->readAll();
        body.append(piece.constData(), static_cast<size_t>(piece.size()));
        if (request.onPiece && !request.onPiece(body)) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (request.totalTimeoutMs > 0) QTimer::singleShot(static_cast<int>(request.totalTimeoutMs), reply, &QNetworkReply::abort);
    if (!reply->isFinished()) loop.exec();
    const QByteArray rest = reply->readAll();
    body.append(rest.constData(), static_cast<size_t>(rest.size()));
    response.completed = AnswerArrived(*reply);
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.headers += WebMainView::HeaderText(*reply);
    response.body = std::move(body);
    reply->deleteLater();
    return true;
}

void QtHost::EndProgram(int exitCode) {
    // The editor unwinds to its event loop (or to the start-up) and leaves it; a run
    // without the window just exits.
    if (role_ == Role::Editor) throw app::ProgramEnded{exitCode};
}

void QtHost::StateChanged(WindowPart part) {
    if (window_) window_->ShowPart(part);
}

void QtHost::WindowLoadStep(kb::WindowLoadStep step) {
    if (window_) window_->LoadStep(step);
}

bool StartEditorRole(int argc, char** argv) {
    (void)argc;
    (void)argv;
    EnsureApplication();
    g_window = std::make_unique<FormMainWindow>();
    InstallEditorHost(std::make_shared<QtHost>(QtHost::Role::Editor, g_window.get()));
    return true;
}

int RunEditorRole() {
    ExitAtFirstIdleIfAsked(*g_window);
    g_window->show();
    g_window->Form_Resize();
    const std::optional<int> ended = TakePendingExit();
    const int rc = ended ? *ended : QApplication::exec();
    EndEditorRole(rc);
    return rc;
}

void EndEditorRole(int exitCode) {
    if (!g_window) return;
    // The window first: left to the end of the process, its teardown would run after
    // parts of Qt are gone.
    g_window.reset();
    InstallEditorHost(nullptr);
    if (app::ProcessEndsWithEditor()) {
        // The application object's end would wait for its helper threads, among them a
        // name lookup for the web view that cannot be given up: without a network it
        // keeps the process alive for seconds after the window is gone.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
    delete QCoreApplication::instance();
}

}  // namespace kb::editor
