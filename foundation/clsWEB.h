#pragma once
// Web access: drives the embedded web view its owner hands it, fetches addresses over
// HTTP, splits an address into parts and reads HTML text. Nothing in the program creates
// one; it is part of the foundation library's interface.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DynArray.h"

namespace kb {

class WebView;
class TransferControl;

using ByteArray = std::vector<std::uint8_t>;
class clsWEB {
public:
    // Filled by the class when a document completes while capturing.
    std::u16string m_DocHTML;
    std::u16string m_DocText;
    // Set by the owner.
    std::any m_ObjectSBar;  // a slot for the owner; never read here
    std::u16string proxy;   // proxy server for transfers; "" = direct connection
    int32_t DefaultWaitTime = 60000;

    clsWEB();
    void Class_Initialize();

    // Browser operations on the view held in Object().
    void PageNavigate(const std::u16string& PageAdrs);
    void PageNavigate_Force();
    void PageGoHome();
    void PageGoBack();
    void PageGoForward();
    void PageStop();
    void PageRefresh();
    void PageSearch(const std::u16string& SearchWord);
    void PageStart(std::u16string txt);
    void Web_DocumentComplete(const void* pDisp, const std::u16string& Url);
    bool WaitToTime(int32_t& WaitTime, int16_t Retry);
    bool Wait(WebView* ObjIE = nullptr);
    std::u16string WaitPrecise(int32_t WaitTime);
    std::u16string WaitAndGetHTML(int32_t TimeOutLimit);

    // Transfers through the control held in ObjectNet(); time limits in seconds.
    bool Existence(const std::u16string& Url, int32_t TimeLimit = -1);
    std::u16string GetHeader(const std::u16string& Url, const std::u16string& Header, int32_t TimeLimit);
    void DownLoadSync();
    ByteArray Download(const std::u16string& Url, const std::u16string& FileName, bool FlgCur, int32_t TimeLimit);
    ByteArray DownLoadGetTime(const std::u16string& Url, const std::u16string& FileName, bool FlgCur, int32_t TimeLimit,
                              int32_t& PrgTim);
    ByteArray DownLoadTDNet(const std::u16string& Url, int32_t TimeLimit);
    // Direct transfers; time limits in milliseconds.
    ByteArray Download_ByDLL(const std::u16string& Url, const std::u16string& FileName, int32_t& TimeLimit);
    ByteArray Download_ByDLL_DoEvents(const std::u16string& Url, const std::u16string& FileName, int32_t& TimeLimit);
    std::u16string DownLoadText(const std::u16string& Url, const std::u16string& FileName, std::u16string& Header,
                                bool FlgCur);

    // HTML scanning: plain text scanners with 1-based positions and exact comparisons.
    // GetLinks reads the view and moves Full; the others keep no state.
    StringArray GetLinks(const std::u16string& WildCard, const std::u16string& Base, const std::u16string& Html,
                         int32_t FlgLnk);
    static StringGrid GetChart(const std::u16string& Htm, int32_t Ofst, bool FlgTcs, bool FlgHed, bool FlgRdy);
    static std::u16string HtmlTagGet(const std::u16string& txt, int32_t& Ofst, std::u16string& Tag,
                                     std::u16string& Pull);
    static std::u16string HtmlTagGetOnly(const std::u16string& txt, int32_t& Ofst, const std::u16string& Tag,
                                         std::u16string& Pull);
    static std::u16string HtmlTagGets(const std::u16string& txt, int32_t& Ofst, const std::u16string& Tag,
                                      std::u16string& Pull);
    static std::u16string HtmlTagGetWild(const std::u16string& txt, int32_t& Ofst, std::u16string& Tag,
                                         std::u16string& Pull);
    static std::u16string HtmlTagSweep(const std::u16string& txt);
    static std::u16string HtmlTagDelete(const std::u16string& txt, const std::u16string& Tag);
    static std::u16string XmlTagGet(const std::u16string& Xml, const std::u16string& Tag, int32_t& Ofs, int16_t Idx,
                                    std::u16string& Pull);

    // Parts of the address held in Full.
    const std::u16string& Full() const { return full_; }
    void Full(std::u16string Url) { full_ = std::move(Url); }
    std::u16string Path() const;
    std::u16string Name() const;
    std::u16string Base() const;
    std::u16string Ext() const;
    std::u16string PathBase() const;
    std::u16string Parent() const;
    std::u16string ParentOnly() const;
    std::u16string Address() const;

    // The owner's view and transfer control; the class only stores them (not owned).
    WebView* Object() const { return object_; }
    void Object(WebView* Obj) { object_ = Obj; }
    TransferControl* ObjectNet() const { return objectNet_; }
    void ObjectNet(TransferControl* Obj) { objectNet_ = Obj; }

    // Whether a navigation has switched capturing on.
    bool Capturing() const { return m_FlgCapture; }

private:
    ByteArray TransferBytes(const std::u16string& Url, const std::u16string& FileName, bool FlgCur, int32_t TimeLimit,
                            int32_t* elapsedMs);
    ByteArray DirectDownload(const std::u16string& Url, const std::u16string& FileName, int32_t TimeLimit,
                             bool withEvents);

    WebView* object_ = nullptr;
    TransferControl* objectNet_ = nullptr;
    std::u16string full_;
    bool m_FlgCapture = false;
};

// Saves downloaded bytes under FileName: exactly that file, its folder never changed; a
// file name part (before the extension) longer than 128 characters is cut to 128. An
// existing file is replaced. A failure to open shows the file failure box; false when
// nothing was written.
bool SaveDownloadedBytes(const std::u16string& FileName, const ByteArray& bytes);

}  // namespace kb
