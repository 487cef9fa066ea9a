#pragma once
// What the web class reports to its surroundings and the one fact it asks of them. It
// has no window, no log and no version of its own: the layer above installs a sink at
// start (the engine forwards to its busy hook, its developer log and GetVersionText).
// With no sink installed nothing is shown, nothing is logged and the version is "".
#include <string>

namespace kb {

class WebSink {
public:
    virtual ~WebSink() = default;
    // Around waiting for a page.
    virtual void ShowBusy(bool busy) = 0;
    // A line for the developer log; with `toFile` for its file too.
    virtual void WriteDebugLog(const std::u16string& text, bool toFile) = 0;
    // The program's version as the start page shows it.
    virtual std::u16string VersionText() const = 0;
};

// Installs the sink (not owned; it must outlive its installation), nullptr for none.
void SetWebSink(WebSink* sink);
WebSink* GetWebSink();

}  // namespace kb
