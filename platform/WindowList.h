#pragma once
// Another program's windows. On Linux (X11 with any window manager, or Wayland) a
// program cannot list, read or write the windows of others, so every look-up here finds
// nothing: the foreground window is 0 and no window has a title, class or child.
#include <cstdint>
#include <string>
#include <string_view>

namespace kb::windows {

using WindowHandle = int32_t;  // 0: no window

WindowHandle ForegroundWindow();
WindowHandle NextWindowBelow(WindowHandle window);
WindowHandle FirstChildWindow(WindowHandle window);
WindowHandle NextSiblingWindow(WindowHandle window);
std::u16string WindowClassName(WindowHandle window);
std::u16string WindowTitle(WindowHandle window);
// False: nothing was delivered.
bool SendCloseMessage(WindowHandle window);
bool SendSetText(WindowHandle window, std::u16string_view text);

}  // namespace kb::windows
