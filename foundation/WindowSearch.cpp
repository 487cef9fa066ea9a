/*
 * Walks the window order and the child lists that the platform layer exposes, matching titles and
 * class names, and sends the close message to a window it finds.
 */
#include "foundation/WindowSearch.h"

#include "foundation/Common.h"

namespace kb {

using namespace windows;

LongArray FindWindowsLike(std::u16string_view classPattern, std::u16string_view titlePattern) {
    LongArray found;
    // Walks from the foreground window down the window order until a handle of 0 or less ends the
    // list.
    for (WindowHandle window = ForegroundWindow(); window > 0; window = NextWindowBelow(window)) {
        bool titleMatches = titlePattern.empty() || WildcardMatch(WindowTitle(window), titlePattern);
        bool classMatches = classPattern.empty() || WildcardMatch(WindowClassName(window), classPattern);
        if (titleMatches && classMatches) ArrayAppendLong(found, window);
    }
    return found;
}

LongArray GetChildWindows(WindowHandle window) {
    LongArray children;
    WindowHandle child = FirstChildWindow(window);
    // The first child is added even when it is 0, which gives the single-element result for a
    // window without children.
    ArrayAppendLong(children, child);
    while (child != 0 && (child = NextSiblingWindow(child)) != 0) ArrayAppendLong(children, child);
    return children;
}

std::u16string GetWindowClassName(WindowHandle window) { return WindowClassName(window); }
std::u16string GetWindowTitle(WindowHandle window) { return WindowTitle(window); }

bool CloseWindowByTitle(std::u16string_view title) {
    // Stops at the first exact title match, so later windows with the same title stay open.
    for (WindowHandle window = ForegroundWindow(); window > 0; window = NextWindowBelow(window))
        if (WindowTitle(window) == title) {
            SendCloseMessage(window);
            return true;
        }
    return false;
}

}  // namespace kb
