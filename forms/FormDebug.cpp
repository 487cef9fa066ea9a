/*
 * Computes where the developer window's controls go for a client size and where it docks, and
 * keeps its visibility flag. It also handles its address box, browse button, tool menu and
 * select-all key. Changes reach the editor's window through Host().StateChanged.
 */
#include "forms/FormDebug.h"

#include <algorithm>

#include "forms/FormDebugAnalysis.h"
#include "forms/FormDebugModel.h"
#include "foundation/Launch.h"
#include "foundation/TextCase.h"
#include "platform/EditorHost.h"

namespace kb::FormDebug {
namespace {
bool g_visible = false;
}  // namespace

Layout LayOut(int W, int H) {
    Layout l;
    // Widths and heights are clamped at 0 for a window smaller than the design. With the design
    // size 741 x 506, the grid is 493 wide and TextCons is 206 high.
    l.GridMenu = {Design::GridMenu.Left, 0, std::max(0, W - Design::GridMenu.Left), Design::GridMenu.Height};
    l.TextUrl = {Design::TextUrl.Left, Design::TextUrl.Top, W, Design::TextUrl.Height};
    l.TextCons = {Design::TextCons.Left, Design::TextCons.Top, W, std::max(0, H - Design::TextCons.Top)};
    l.TextTool = {0, Design::TextTool.Top, Design::TextTool.Width, std::max(0, H - Design::TextTool.Top)};
    return l;
}

Rect Dock(const Rect& mainOuter, int outerWidth) {
    // The left edge is the main window's right edge.
    return Rect{mainOuter.Left + mainOuter.Width, mainOuter.Top, outerWidth, mainOuter.Height};
}

bool Visible() { return g_visible; }
void SetVisible(bool visible) { g_visible = visible; }

void ShowUrl(const std::u16string& text) {
    TextUrl().Text = text;
    Host().StateChanged(WindowPart::DebugUrl);
}

bool IsBrowsableAddress(std::u16string_view text) {
    const std::u16string lower = LowerCase(text);
    const bool web = lower.starts_with(u"http://") || lower.starts_with(u"https://");
    if (!web) return false;
    // A blank or a control character would make it something else than one address.
    return std::none_of(text.begin(), text.end(), [](char16_t c) { return c <= u' ' || c == 0x7F; });
}

bool CommandBrowse_Click() {
    const std::u16string address = TextUrl().Text;
    if (!IsBrowsableAddress(address)) return false;
    return LaunchApplication_by_File(WindowHandle{}, address, u"", u"", true);
}

void MenuTool_Click(int index) {
    if (index == 0) AnalyzeSearchSite();
}

// 65 is the A key. Shift is compared whole, so any other modifier combination with A is refused.
bool IsSelectAllKey(int keyCode, int shift) { return keyCode == 65 && shift == 2; }

}  // namespace kb::FormDebug
