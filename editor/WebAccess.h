#pragma once
// The editor's web access: the web view's page fetches and the editor's transfers. It sits
// in a library of its own beside the editor's (libkbeditorweb.so, which brings Qt Network
// and what that needs), loaded the first time something is fetched, so that a start shows
// its window without it. The library's side is editor/web/QtNetworkAccess.cpp.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "foundation/WebTransfer.h"

namespace kb::editor {

// What a page fetch came to.
struct PageAnswer {
    bool transferred = false;  // the page came without an error
    QUrl url;                  // where it came from, after redirects
    std::string headers;       // its header lines as they came, each ended by CR LF
    QByteArray body;           // when transferred
    QString failure;           // why it is not the page, in short: the server's status, or what the transfer met
};

// A page on its way. Deleted before the page came, it is dropped, and no answer comes.
class PageFetch {
public:
    virtual ~PageFetch() = default;
};

// Fetches the pages of one view, keeping between them what a browser keeps (cookies). Its
// fetches go before it does.
class PageFetcher {
public:
    virtual ~PageFetcher() = default;
    // Starts fetching `url` on the event loop: redirects followed unless they lead from
    // https to http, never from a cache, given up when nothing arrives for `stallTimeoutMs`.
    // `done` gets the answer, unless the fetch was deleted first.
    virtual std::unique_ptr<PageFetch> Get(const QUrl& url, const QString& userAgent, int stallTimeoutMs,
                                           std::function<void(PageAnswer)> done) = 0;
};

class WebAccess {
public:
    virtual ~WebAccess() = default;
    virtual std::unique_ptr<PageFetcher> NewPageFetcher() = 0;
    // One transfer on the event loop (EditorHost::Transfer of the editor role).
    virtual void Transfer(const HttpRequest& request, HttpResponse& response) = 0;
};

// The web access, its library loaded at the first call; nullptr when it cannot be loaded
// (said once on standard error; `why` gets the reason).
WebAccess* Web(QString* why = nullptr);

}  // namespace kb::editor
