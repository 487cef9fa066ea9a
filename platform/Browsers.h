#pragma once
// The browsers the program knows by code, mapped to Linux programs:
//   "IE", "InternetExplorer"          the system's default browser, x-www-browser
//   "FF", "FireFox"                   firefox or firefox-esr
//   "GC", "Chrome", "GoogleChrome"    google-chrome or chromium
//   "OP", "Opera"                     opera
//   "VV", "Vivaldi"                   vivaldi
// A browser counts as installed when one of its programs is found in PATH.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb::browsers {

struct BrowserProgram {
    std::vector<std::u16string_view> codes;     // exact, letter case counts
    std::u16string_view windowsFile;            // the program's file name on Windows
    std::vector<std::string_view> linuxNames;   // in order of preference
};

// The table above.
const std::vector<BrowserProgram>& Known();
// The entry for a code, or null.
const BrowserProgram* ForCode(std::u16string_view code);

// The installed program of a browser code, or nothing.
std::optional<std::filesystem::path> FindInstalled(std::u16string_view code);

// The program file that `windowsFile` ("firefox.exe") names in `folder` on Linux: the
// file itself when it exists, else the Linux program of the browser that carries that
// Windows file name when the folder holds it, else folder + "/" + windowsFile.
std::filesystem::path ProgramInFolder(const std::filesystem::path& folder, std::u16string_view windowsFile);

}  // namespace kb::browsers
