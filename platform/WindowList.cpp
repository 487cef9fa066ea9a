/*
 * Every window look-up finds no window: handles are 0, class and title empty, and both sends
 * report nothing delivered, so any walk over windows ends at its first step.
 */
#include "platform/WindowList.h"

namespace kb::windows {

WindowHandle ForegroundWindow() { return 0; }
WindowHandle NextWindowBelow(WindowHandle) { return 0; }
WindowHandle FirstChildWindow(WindowHandle) { return 0; }
WindowHandle NextSiblingWindow(WindowHandle) { return 0; }
std::u16string WindowClassName(WindowHandle) { return {}; }
std::u16string WindowTitle(WindowHandle) { return {}; }
bool SendCloseMessage(WindowHandle) { return false; }
bool SendSetText(WindowHandle, std::u16string_view) { return false; }

}  // namespace kb::windows
