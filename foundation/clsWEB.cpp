/*
 * Implements the web class in three independent paths, each reading the shared proxy, view and
 * control fields. Browser operations drive a view the owner set through Object(); navigating
 * switches capturing on, after which Web_DocumentComplete copies the page body into m_DocHTML and
 * m_DocText. Transfers through the owner's TransferControl are set up by Prepare, refuse to start
 * while one is still running and return an empty result when no control is set. Direct transfers
 * build an HttpRequest for HttpGet and time it from the first piece received. SaveDownloadedBytes
 * writes results to disk, and the address getters split the stored Full address at '/' and '.'.
 */
#include "foundation/clsWEB.h"

#include <chrono>

#include "foundation/FileNumbers.h"
#include "foundation/TextBasics.h"
#include "foundation/UrlEncode.h"
#include "foundation/UserAgent.h"
#include "foundation/WebSink.h"
#include "foundation/WebTransfer.h"
#include "foundation/WebView.h"
#include "foundation/clsFile.h"
#include "platform/App.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

using Clock = std::chrono::steady_clock;

// The busy hook, the developer log and the version, through the sink the layer above installed.
void ShowBusy(bool busy) {
    if (WebSink* sink = GetWebSink()) sink->ShowBusy(busy);
}
void WriteDebugLog(const std::u16string& text, bool toFile) {
    if (WebSink* sink = GetWebSink()) sink->WriteDebugLog(text, toFile);
}
std::u16string GetVersionText() {
    // With no sink installed the version is empty, so AboutText then shows "Version " followed by
    // nothing.
    const WebSink* sink = GetWebSink();
    return sink ? sink->VersionText() : u"";
}

// The steady clock is used so that changes to the wall clock cannot distort a measured transfer
// time.
int64_t MillisSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Text that goes into a page shows as itself, never as markup.
std::u16string EscapeHtml(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    // Characters are replaced one at a time, so an '&' produced by an entity is never escaped
    // again: "a<b & c" becomes "a&lt;b &amp; c". Single quotes pass through unchanged.
    for (char16_t c : text) {
        switch (c) {
            case u'&':
                out += u"&amp;";
                break;
            case u'<':
                out += u"&lt;";
                break;
            case u'>':
                out += u"&gt;";
                break;
            case u'"':
                out += u"&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A RAII hourglass: on for the transfer, off again on every way out.
class BusyPointer {
public:
    // A false `on` stores nullptr, so neither the constructor nor the destructor touches the view.
    BusyPointer(WebView* view, bool on) : view_(on ? view : nullptr) {
        if (view_) view_->SetBusyPointer(true);
    }
    ~BusyPointer() {
        if (view_) view_->SetBusyPointer(false);
    }
    // Copying is deleted so that only one object can switch the pointer back off.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    WebView* view_;
};

ByteArray ToBytes(const std::string& body) { return ByteArray(body.begin(), body.end()); }

// Settings for the transfer control's next request. With `proxyRule` the class's proxy is
// used when one is set; otherwise the connection is direct.
void Prepare(TransferControl& net, bool proxyRule, const std::u16string& proxy, TransferControl::Protocol scheme,
             int32_t timeoutSeconds) {
    // The Proxy field is cleared on a direct connection, so a proxy set for an earlier request
    // never carries over to this one.
    const bool viaProxy = proxyRule && !proxy.empty();
    net.AccessType = viaProxy ? TransferControl::Access::NamedProxy : TransferControl::Access::Direct;
    net.Proxy = viaProxy ? proxy : u"";
    net.Scheme = scheme;
    net.RequestTimeout = timeoutSeconds;
}

// What the start page shows when given no text: the product, its version and the notice
// of the version information (the program carries none).
std::u16string AboutText() { return app::Title() + u"\r\nVersion " + GetVersionText() + u"\r\n"; }

}  // namespace

clsWEB::clsWEB() { Class_Initialize(); }

// Can be called again to restore the default proxy and wait time.
void clsWEB::Class_Initialize() {
    proxy.clear();
    DefaultWaitTime = 60000;
}

// ---- Browser operations ----

void clsWEB::PageNavigate(const std::u16string& PageAdrs) {
    // An empty address does nothing at all; capturing is not switched on.
    if (PageAdrs.empty()) return;
    if (object_) {
        object_->SetVisible(false);
        object_->Navigate(PageAdrs, WebView::kNoCache);
        object_->SetVisible(true);
    }
    // Capturing is switched on even without a view, but Web_DocumentComplete still needs a view
    // before it copies anything.
    m_FlgCapture = true;
}

// Switches capturing on without navigating, so that a navigation started elsewhere is still
// captured.
void clsWEB::PageNavigate_Force() { m_FlgCapture = true; }

void clsWEB::PageGoHome() {
    if (object_) object_->GoHome();
    m_FlgCapture = true;
}

void clsWEB::PageGoBack() {
    if (object_) object_->GoBack();
}

void clsWEB::PageGoForward() {
    if (object_) object_->GoForward();
}

void clsWEB::PageStop() {
    if (object_) object_->Stop();
}

void clsWEB::PageRefresh() {
    if (object_) object_->Refresh();
}

void clsWEB::PageSearch(const std::u16string& SearchWord) {
    // The search word is URL-encoded as UTF-8 before it is appended to the query.
    if (object_)
        object_->Navigate(u"https://www.google.com/search?num=100&lr=lang_ja&q=" + UrlEncodeUTF8(SearchWord),
                          WebView::kNoCache);
    m_FlgCapture = true;
}

void clsWEB::PageStart(std::u16string txt) {
    if (txt.empty()) txt = AboutText();
    // Escaping comes before the line breaks are replaced; in the other order the inserted <br>
    // would itself become &lt;br&gt;.
    const std::u16string markup = u"<p align=\"center\"><font size=\"2\" face=\"MS Reference Sans Serif\">" +
                                  ReplaceAll(EscapeHtml(txt), u"\r\n", u"<br>") + u"</font></p>";
    if (!object_) return;
    // A view without a document gets one wait of 1000; if it still has none, the text is silently
    // not shown.
    if (!object_->HasDocument()) object_->WaitUntilLoaded(1000);
    if (!object_->HasDocument()) return;
    object_->SetBodyInnerHtml(markup);
}

void clsWEB::Web_DocumentComplete(const void* /*pDisp*/, const std::u16string& /*Url*/) {
    // Capturing is never switched off here, so every later completed document overwrites both
    // fields. A missing body part is stored as "".
    if (!m_FlgCapture || !object_) return;
    m_DocHTML = object_->BodyOuterHtml().value_or(u"");
    m_DocText = object_->BodyInnerText().value_or(u"");
}

bool clsWEB::WaitToTime(int32_t& WaitTime, int16_t Retry) {
    // -1 is replaced by DefaultWaitTime and written back into the caller's variable.
    if (WaitTime == -1) WaitTime = DefaultWaitTime;
    if (!object_) return false;
    // Each failed wait reloads the current address. With Retry 2 the sequence is wait, reload,
    // wait, reload, then false. A Retry of 0 or less returns false without waiting.
    for (int16_t attempt = 0; attempt < Retry; ++attempt) {
        if (object_->WaitUntilLoaded(WaitTime)) return true;
        PageNavigate(object_->LocationUrl());
    }
    return false;
}

bool clsWEB::Wait(WebView* ObjIE) {
    WebView* view = ObjIE ? ObjIE : object_;
    // The result of the wait is ignored, so the method returns true even when there is no view.
    if (view) view->WaitUntilLoaded(-1);
    return true;
}

std::u16string clsWEB::WaitPrecise(int32_t WaitTime) {
    if (!object_) return u"";
    // The wait's result is not checked, so a page that is still loading can return whatever body
    // it has so far.
    object_->WaitUntilLoaded(WaitTime);
    if (!object_->HasDocument() || !object_->HasBody()) return u"";
    return object_->BodyInnerHtml().value_or(u"");
}

std::u16string clsWEB::WaitAndGetHTML(int32_t TimeOutLimit) {
    ShowBusy(true);
    std::u16string result;
    bool haveDocument = false;
    if (object_) {
        object_->WaitUntilLoaded(TimeOutLimit);
        haveDocument = object_->HasDocument() && object_->HasBody();
        if (haveDocument) result = object_->BodyInnerHtml().value_or(u"");
    }
    ShowBusy(false);
    // Failure is logged both when there is no view and when the page lacks a document or body.
    if (!haveDocument) WriteDebugLog(u"x Html Acquisition failure", true);
    return result;
}

// ---- Transfers through the transfer control ----

bool clsWEB::Existence(const std::u16string& Url, int32_t TimeLimit) {
    if (!objectNet_) return false;
    // -1 means 30 seconds. The control's current scheme is kept, and the class proxy is used if
    // one is set.
    Prepare(*objectNet_, true, proxy, objectNet_->Scheme, TimeLimit == -1 ? 30 : TimeLimit);
    if (!objectNet_->OpenUrl(Url)) return false;
    // Only an answer that delivers the page counts; an error page without "Not Found"
    // in its headers (403, 500 ...) does not.
    const long status = objectNet_->LastStatus();
    // For example, 204 counts as existing, while 301 and 404 do not.
    return status >= 200 && status < 300;
}

std::u16string clsWEB::GetHeader(const std::u16string& Url, const std::u16string& Header, int32_t TimeLimit) {
    // A running transfer is left alone and "" is returned. Otherwise leftovers are cancelled, and
    // the request always goes direct over HTTP, ignoring the proxy.
    if (!objectNet_ || objectNet_->StillExecuting()) return u"";
    objectNet_->Cancel();
    Prepare(*objectNet_, false, proxy, TransferControl::Protocol::Http, TimeLimit);
    if (!objectNet_->OpenUrl(Url)) return u"";
    return objectNet_->GetHeader(Header);
}

// A transfer runs to its end inside the call that starts it (blocking, or on the editor's
// event loop), so there is never one left to wait for.
void clsWEB::DownLoadSync() {}

ByteArray clsWEB::TransferBytes(const std::u16string& Url, const std::u16string& FileName, bool FlgCur,
                                int32_t TimeLimit, int32_t* elapsedMs) {
    // The pointer is created before the guards, so its destructor switches it off on every early
    // return too.
    BusyPointer pointer(object_, FlgCur);
    if (!objectNet_ || objectNet_->StillExecuting()) return {};
    objectNet_->Cancel();
    Prepare(*objectNet_, true, proxy, TransferControl::Protocol::Http, TimeLimit);
    const auto start = Clock::now();
    const auto body = objectNet_->OpenUrl(Url);
    // The elapsed time includes connecting and is written even when the transfer fails.
    if (elapsedMs) *elapsedMs = static_cast<int32_t>(MillisSince(start));
    if (!body) return {};
    ByteArray bytes = ToBytes(*body);
    // An empty body is not saved. A failed save does not change the bytes returned.
    if (!FileName.empty() && !bytes.empty()) SaveDownloadedBytes(FileName, bytes);
    return bytes;
}

ByteArray clsWEB::Download(const std::u16string& Url, const std::u16string& FileName, bool FlgCur, int32_t TimeLimit) {
    return TransferBytes(Url, FileName, FlgCur, TimeLimit, nullptr);
}

ByteArray clsWEB::DownLoadGetTime(const std::u16string& Url, const std::u16string& FileName, bool FlgCur,
                                  int32_t TimeLimit, int32_t& PrgTim) {
    return TransferBytes(Url, FileName, FlgCur, TimeLimit, &PrgTim);
}

ByteArray clsWEB::DownLoadTDNet(const std::u16string& Url, int32_t TimeLimit) {
    if (!objectNet_) return {};
    // Unlike the other transfers, a busy control is cancelled here, and this call still returns
    // empty without starting a new request.
    if (objectNet_->StillExecuting()) {
        objectNet_->Cancel();
        return {};
    }
    objectNet_->Cancel();
    // Always a direct HTTPS request, even when a proxy is set.
    Prepare(*objectNet_, false, proxy, TransferControl::Protocol::Https, TimeLimit);
    const auto body = objectNet_->OpenUrl(Url);
    if (!body) {
        objectNet_->Cancel();
        return {};
    }
    return ToBytes(*body);
}

std::u16string clsWEB::DownLoadText(const std::u16string& Url, const std::u16string& FileName, std::u16string& Header,
                                    bool FlgCur) {
    BusyPointer pointer(object_, FlgCur);
    if (!objectNet_ || objectNet_->StillExecuting()) return u"";
    objectNet_->Cancel();
    Prepare(*objectNet_, true, proxy, TransferControl::Protocol::Http, 30);
    const auto body = objectNet_->OpenUrl(Url);
    // Header is overwritten even when the transfer failed.
    Header = objectNet_->GetHeader(u"Date");
    if (!body) return u"";  // and a file saved earlier stays as it was
    const std::u16string text = PageText(objectNet_->AllHeaders(), *body);
    // The file is written only when a name is given.
    if (!FileName.empty()) clsFile().OpenWriteString(FileName, text);
    return text;
}

// ---- Direct transfers ----

ByteArray clsWEB::DirectDownload(const std::u16string& Url, const std::u16string& FileName, int32_t TimeLimit,
                                 bool withEvents) {
    // An empty address returns at once, without a request or any event processing.
    if (Url.empty()) return {};
    HttpRequest request;
    request.url = ToUtf8(Url);
    request.userAgent = ToUtf8(UserAgent);
    if (!proxy.empty()) {
        request.access = ProxyAccess::Named;
        request.proxy = ToUtf8(proxy);
    } else {
        // Without a proxy, the version that processes events uses the system's proxy setting,
        // while the plain version connects directly.
        request.access = withEvents ? ProxyAccess::System : ProxyAccess::Direct;
    }
    // Connect and stall timeouts are set only for the event version with a positive limit.
    if (withEvents && TimeLimit > 0) {
        request.connectTimeoutMs = TimeLimit;
        request.stallTimeoutMs = TimeLimit;
    }
    app::ProcessPendingEvents();
    bool started = false;
    Clock::time_point start;
    request.onPiece = [&](const std::string&) {
        if (!started) {
            // The clock runs from the first piece on: connecting is not counted.
            started = true;
            start = Clock::now();
        }
        if (withEvents) app::ProcessPendingEvents();
        // Reports whether the time since the first piece is still within TimeLimit milliseconds.
        // With TimeLimit 5000, a piece arriving 5200 ms after the first gets false.
        return MillisSince(start) <= TimeLimit;
    };
    const HttpResponse response = HttpGet(request);
    // An incomplete transfer or an empty body gives an empty array, and no file is written.
    if (!response.completed || response.body.empty()) return {};
    ByteArray bytes = ToBytes(response.body);
    if (!FileName.empty()) SaveDownloadedBytes(FileName, bytes);
    return bytes;
}

ByteArray clsWEB::Download_ByDLL(const std::u16string& Url, const std::u16string& FileName, int32_t& TimeLimit) {
    // TimeLimit is taken by reference but only read.
    return DirectDownload(Url, FileName, TimeLimit, false);
}

ByteArray clsWEB::Download_ByDLL_DoEvents(const std::u16string& Url, const std::u16string& FileName,
                                          int32_t& TimeLimit) {
    return DirectDownload(Url, FileName, TimeLimit, true);
}

// ---- Saving ----

bool SaveDownloadedBytes(const std::u16string& FileName, const ByteArray& bytes) {
    // The name is kept within the folder it names: only the file's own base name is cut,
    // and the extension is the name's own (a full stop in a folder name is no extension).
    constexpr size_t kMaxBase = 128;
    clsFile file;
    const std::u16string name = file.Name(FileName);
    std::u16string base = file.Base();
    // The extension is whatever follows the base in the name, its dot included: for name
    // "data.csv" with base "data" it is ".csv".
    const std::u16string ext = name.size() > base.size() ? name.substr(base.size()) : u"";
    if (base.size() > kMaxBase) {
        size_t cut = kMaxBase;
        // For example, if the 128th unit is a high surrogate, the base is cut to 127 so the pair
        // is not split.
        if (base[cut - 1] >= 0xD800 && base[cut - 1] <= 0xDBFF) --cut;  // keep a surrogate pair whole
        base.resize(cut);
    }
    // A name that would be empty, "." or ".." is refused without opening anything.
    if (base + ext == u"" || base + ext == u"." || base + ext == u"..") return false;
    const std::u16string folder = file.Path();
    // A bare name with no separator stays relative. Any name that carries a separator is rebuilt
    // from its own folder.
    const std::u16string target = folder.empty() && FileName.find(clsFile::kSeparator) == std::u16string::npos
                                      ? base + ext
                                      : folder + clsFile::kSeparator + base + ext;
    const int16_t number = file.OpenWrite(target, 0, true);
    if (number < 0) return false;
    FilePutBytes(number, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // True only when closing succeeds; the write itself is not checked separately.
    return FileClose(number) == 0;
}

// ---- Address parts ----

std::u16string clsWEB::Path() const {
    const size_t slash = full_.rfind(u'/');
    if (slash == std::u16string::npos) return FromUtf8(app::ProgramFolder().string());
    return full_.substr(0, slash);
}

std::u16string clsWEB::Name() const {
    const size_t slash = full_.rfind(u'/');
    return slash == std::u16string::npos ? full_ : full_.substr(slash + 1);
}

std::u16string clsWEB::Base() const {
    const std::u16string name = Name();
    // Only the last dot is cut: a name "d.tar.gz" gives "d.tar", and a name without a dot is
    // returned whole.
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string clsWEB::Ext() const {
    const size_t dot = full_.rfind(u'.');
    return dot == std::u16string::npos ? u"" : full_.substr(dot + 1);
}

std::u16string clsWEB::PathBase() const { return Path() + u"/" + Base(); }

// Like Path, but an address without '/' gives "" rather than the program folder.
std::u16string clsWEB::Parent() const {
    const size_t slash = full_.rfind(u'/');
    return slash == std::u16string::npos ? u"" : full_.substr(0, slash);
}

std::u16string clsWEB::ParentOnly() const {
    if (full_.find(u'/') == std::u16string::npos) return u"";
    const std::u16string path = Path();
    const size_t slash = path.rfind(u'/');
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string clsWEB::Address() const {
    const size_t scheme = full_.find(u"//");
    if (scheme == std::u16string::npos) return u"";
    const size_t slash = full_.find(u'/', scheme + 2);
    return slash == std::u16string::npos ? full_ : full_.substr(0, slash);
}

}  // namespace kb
