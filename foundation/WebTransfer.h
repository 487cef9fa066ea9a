#pragma once
// HTTP transfers on libcurl: one GET with the few settings the web access class needs,
// and the transfer control that its owner hands it (the object behind `ObjectNet`).
// Only http and https are ever spoken, also after a redirect.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kb {

enum class ProxyAccess {
    System,  // what the environment configures (http_proxy and friends)
    Direct,  // no proxy, whatever the environment says
    Named,   // the proxy server given with the request
};

struct HttpRequest {
    std::string url;  // UTF-8
    ProxyAccess access = ProxyAccess::Direct;
    std::string proxy;          // with ProxyAccess::Named
    std::string userAgent;      // "" sends none
    long totalTimeoutMs = 0;    // whole request; 0 = none
    long connectTimeoutMs = 0;  // 0 = the library's default
    long stallTimeoutMs = 0;    // give up when nothing arrives for this long; 0 = never
    // Called after every piece of the body that arrives, with the bytes so far;
    // returning false stops the transfer (the request then counts as failed).
    std::function<bool(const std::string& bodySoFar)> onPiece;
};

struct HttpResponse {
    bool completed = false;  // an answer arrived in full, whatever its status
    long status = 0;
    std::string headers;  // header block of the final answer (after redirects), CR LF lines
    std::string body;
};

// One blocking GET on libcurl, bounded by the request's time-outs.
HttpResponse HttpGet(const HttpRequest& request);
// One GET as the program makes it: on the editor's event loop while a window runs (the
// window stays alive while it waits), else the blocking one.
HttpResponse HttpTransfer(const HttpRequest& request);

// The value of the first header named `name` (compared without regard to case) in a
// header block; nullopt when there is none.
std::optional<std::string> FindHeader(std::string_view headers, std::string_view name);

// The charset a Content-Type value declares, lower-cased; "" when none.
std::string CharsetOf(std::string_view contentType);

// A page's text: UTF-8 when its Content-Type declares it, else the ANSI code page.
std::u16string PageText(std::string_view headers, std::string_view body);

// The transfer control: settings for the next request, one request at a time, and the
// headers of the last answer.
class TransferControl {
public:
    enum class Access { Direct = 1, NamedProxy = 2 };
    enum class Protocol { Http = 4, Https = 5 };

    Access AccessType = Access::Direct;
    std::u16string Proxy;
    Protocol Scheme = Protocol::Http;  // informative: the address's own scheme decides
    int RequestTimeout = 60;           // seconds; 0 = none
    std::string UserAgent;

    bool StillExecuting() const { return busy_; }
    // Forgets the last answer; a request in progress is abandoned.
    void Cancel();
    // GETs the address; the body, or nullopt when the request failed.
    std::optional<std::string> OpenUrl(const std::u16string& url);
    // Header of the last answer; "" when there is none.
    std::u16string GetHeader(const std::u16string& name) const;
    // The whole header block of the last answer.
    const std::string& AllHeaders() const { return last_.headers; }
    long LastStatus() const { return last_.status; }

private:
    bool busy_ = false;
    bool cancelled_ = false;
    HttpResponse last_;
};

}  // namespace kb
