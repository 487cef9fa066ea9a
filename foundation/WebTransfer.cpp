/*
 * Runs HTTP GETs through a libcurl that is loaded at run time, and reads what comes back. HttpGet
 * sets up one easy handle and streams body and header bytes into an HttpResponse through the
 * OnBody and OnHeader callbacks. These share a Transfer record with it, and the body is kept only
 * when the transfer completed. FindHeader, CharsetOf and PageText read the kept header block to
 * find a page's text encoding. TransferControl runs one request at a time: OpenUrl builds the
 * request from its settings, runs it through HttpTransfer and keeps the answer for GetHeader and
 * the other accessors. Cancel, called while OpenUrl waits, stops the transfer at the next body
 * piece.
 */
#include "foundation/WebTransfer.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <type_traits>

#include "platform/CodePage.h"
#include "platform/EditorHost.h"

namespace kb {
namespace {

// libcurl, with the dozens of libraries it brings (TLS, Kerberos, LDAP, SSH ...), is loaded
// the first time a transfer runs: a right-click request never makes one and must not pay
// for loading them at every start.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
};

// Nothing when the library cannot be had: every transfer then fails as an unreachable
// server would.
const CurlLibrary* Curl() {
    // Resolved once, on the first call, through the function-local static. A failed load or a
    // missing symbol is remembered as nullptr and never retried.
    static const CurlLibrary* library = []() -> const CurlLibrary* {
        void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        static CurlLibrary curl;
        auto bind = [handle](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(handle, name));
            return function != nullptr;
        };
        if (!bind(curl.globalInit, "curl_global_init") || !bind(curl.easyInit, "curl_easy_init") ||
            !bind(curl.easyCleanup, "curl_easy_cleanup") || !bind(curl.easySetopt, "curl_easy_setopt") ||
            !bind(curl.easyPerform, "curl_easy_perform") || !bind(curl.easyGetinfo, "curl_easy_getinfo"))
            return nullptr;
        // Global setup runs only after every symbol is bound, and only once per process.
        curl.globalInit(CURL_GLOBAL_DEFAULT);
        return &curl;
    }();
    return library;
}

// Per-transfer state that the callbacks reach through their user pointer; `stopped` tells a stop
// by onPiece apart from other failures.
struct Transfer {
    const HttpRequest* request;
    HttpResponse* response;
    bool stopped = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->response->body.append(data, n);
    // onPiece sees the whole body so far after each append, not only the new piece.
    if (t->request->onPiece && !t->request->onPiece(t->response->body)) {
        t->stopped = true;
        return 0;  // fewer bytes taken than offered stops the transfer
    }
    return n;
}

// Each answer on the way (redirects, "100 Continue") starts with its status line; only the
// last answer's block is kept.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    // Example: a 301 answer followed by a 200 answer leaves only the 200 block, because the 200's
    // status line clears the earlier lines.
    if (line.substr(0, 5) == "HTTP/") t->response->headers.clear();
    t->response->headers.append(line);
    return n;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Compares byte by byte after tolower; strings of different lengths never match.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Trailing CR and LF are trimmed along with blanks, so a header line's "\r" never reaches the
    // value.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse response;
    const CurlLibrary* lib = Curl();
    // Without libcurl, an easy handle or an address, the default response comes back: not
    // completed, status 0, empty.
    if (!lib) return response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib->easyInit(), lib->easyCleanup);
    if (!curl || request.url.empty()) return response;
    CURL* h = curl.get();
    Transfer transfer{&request, &response};

    lib->easySetopt(h, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed at most 10 times, and only to http or https.
    lib->easySetopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easySetopt(h, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl's time-outs from relying on signals.
    lib->easySetopt(h, CURLOPT_NOSIGNAL, 1L);
    // An empty encoding list asks for every encoding libcurl supports, and the body is decoded
    // before OnBody sees it.
    lib->easySetopt(h, CURLOPT_ACCEPT_ENCODING, "");
    lib->easySetopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    lib->easySetopt(h, CURLOPT_WRITEDATA, &transfer);
    lib->easySetopt(h, CURLOPT_HEADERFUNCTION, &OnHeader);
    lib->easySetopt(h, CURLOPT_HEADERDATA, &transfer);
    switch (request.access) {
        case ProxyAccess::System:
            break;
        case ProxyAccess::Direct:
            // An empty proxy string turns proxies off, including those set in the environment.
            lib->easySetopt(h, CURLOPT_PROXY, "");
            break;
        case ProxyAccess::Named:
            lib->easySetopt(h, CURLOPT_PROXY, request.proxy.c_str());
            // An empty no-proxy list means no host bypasses the named proxy, whatever no_proxy
            // says.
            lib->easySetopt(h, CURLOPT_NOPROXY, "");
            break;
    }
    if (!request.userAgent.empty()) lib->easySetopt(h, CURLOPT_USERAGENT, request.userAgent.c_str());
    if (request.totalTimeoutMs > 0) lib->easySetopt(h, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    if (request.connectTimeoutMs > 0) lib->easySetopt(h, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    if (request.stallTimeoutMs > 0) {
        lib->easySetopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // The stall time is in whole seconds, rounded up and at least 1: 1500 ms gives 2 s, and 1
        // ms gives 1 s.
        lib->easySetopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, (request.stallTimeoutMs + 999) / 1000));
    }

    const CURLcode rc = lib->easyPerform(h);
    // When onPiece stops the transfer, libcurl fails with a write error; the stopped flag covers
    // that case as well.
    if (rc == CURLE_OK && !transfer.stopped) {
        response.completed = true;
        lib->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        // A failed or stopped transfer drops any partial body but keeps the headers it received;
        // status stays 0.
        response.body.clear();
    }
    return response;
}

std::optional<std::string> FindHeader(std::string_view headers, std::string_view name) {
    size_t start = 0;
    // Lines are split on LF and TrimBlanks removes the CR. Example: "Content-Type: text/html;
    // charset=UTF-8\r" matches "content-type" and gives "text/html; charset=UTF-8". Lines without
    // ':', status lines included, are skipped.
    while (start < headers.size()) {
        size_t end = headers.find('\n', start);
        if (end == std::string_view::npos) end = headers.size();
        std::string_view line = headers.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && EqualsNoCase(TrimBlanks(line.substr(0, colon)), name))
            return std::string(TrimBlanks(line.substr(colon + 1)));
        start = end + 1;
    }
    return std::nullopt;
}

std::string CharsetOf(std::string_view contentType) {
    std::string lower(contentType);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t at = lower.find("charset=");
    if (at == std::string::npos) return "";
    // The value starts eight characters past "charset=", runs to the next ';', and is trimmed and
    // unquoted: "text/html; Charset="UTF-8"" gives "utf-8".
    std::string_view value = std::string_view(lower).substr(at + 8);
    value = value.substr(0, value.find(';'));
    value = TrimBlanks(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void TransferControl::Cancel() {
    cancelled_ = true;
    // Drops the kept answer. If OpenUrl is waiting, its onPiece then sees cancelled_ and stops the
    // transfer at the next body piece.
    last_ = HttpResponse{};
}

std::u16string PageText(std::string_view headers, std::string_view body) {
    const auto type = FindHeader(headers, "Content-Type");
    // Only the exact charset "utf-8" selects UTF-8; "utf8", or no Content-Type at all, decodes as
    // ANSI.
    return type && CharsetOf(*type) == "utf-8" ? FromUtf8(body) : FromAnsi(body);
}

HttpResponse HttpTransfer(const HttpRequest& request) {
    HttpResponse response;
    // The host runs the request when it can and reports that it did; otherwise the blocking GET
    // runs here.
    if (Host().Transfer(request, response)) return response;
    return HttpGet(request);
}

std::optional<std::string> TransferControl::OpenUrl(const std::u16string& url) {
    HttpRequest request;
    request.url = ToUtf8(url);
    // Only Direct or Named come out of this, so the environment's proxy settings (System) are
    // never used.
    request.access = AccessType == Access::NamedProxy ? ProxyAccess::Named : ProxyAccess::Direct;
    request.proxy = ToUtf8(Proxy);
    // This resolves to the class's own UserAgent member, not the global text of the same name.
    request.userAgent = UserAgent;
    // Seconds become milliseconds; 0 or less means no limit.
    request.totalTimeoutMs = RequestTimeout > 0 ? RequestTimeout * 1000L : 0;
    // Reset before each request, so an earlier Cancel does not stop this one.
    cancelled_ = false;
    request.onPiece = [this](const std::string&) { return !cancelled_; };

    busy_ = true;
    // busy_ marks the wait. A Cancel made during it clears last_, but this assignment then stores
    // the failed answer.
    last_ = HttpTransfer(request);
    busy_ = false;
    if (!last_.completed) return std::nullopt;
    return last_.body;
}

std::u16string TransferControl::GetHeader(const std::u16string& name) const {
    // The name goes out as UTF-8, and the value comes back decoded from the ANSI code page.
    const auto value = FindHeader(last_.headers, ToUtf8(name));
    return value ? FromAnsi(*value) : std::u16string();
}

}  // namespace kb
