#pragma once
// Where a browser is installed, by the code the program knows it by ("IE", "FF" ...).
#include <string>
#include <string_view>

namespace kb {

// The folder a browser is installed in, by its code (exact, letter case counts); "".
std::u16string GetBrowserFolder(std::u16string_view code);
// The browser's program: its folder joined with the file the program knows it by on
// Windows ("firefox.exe"), which on Linux is the browser's own program in that folder.
// A browser that is not installed gives "/" + the file name.
std::u16string GetBrowserExePath(std::u16string_view code, std::u16string_view windowsFile);

}  // namespace kb
