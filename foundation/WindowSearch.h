#pragma once
// Finding windows by title and class, listing a window's child windows, and closing a
// window by its title. On Linux another program's windows are out of reach: the searches
// find nothing (see platform/WindowList.h).
#include <string>
#include <string_view>

#include "foundation/DynArray.h"
#include "platform/WindowList.h"

namespace kb {

using WindowHandle = windows::WindowHandle;

// The windows from the foreground window down the window order whose class name and
// title match the wildcard patterns ("" matches everything); unallocated when none.
LongArray FindWindowsLike(std::u16string_view classPattern, std::u16string_view titlePattern);
// The window's first child, then each next sibling; a window without children gives the
// single handle 0.
LongArray GetChildWindows(windows::WindowHandle window);
std::u16string GetWindowClassName(windows::WindowHandle window);
std::u16string GetWindowTitle(windows::WindowHandle window);
// Sends the close message to the top-level window titled exactly `title`; false when
// there is none.
bool CloseWindowByTitle(std::u16string_view title);

}  // namespace kb
