/*
 * Looks up browser codes in one fixed table and finds the Linux program behind a code, either in
 * PATH or in a given folder. ForCode matches codes exactly and is what FindInstalled starts from;
 * ProgramInFolder matches the Windows file name instead, ignoring letter case.
 */
#include "platform/Browsers.h"

#include "platform/CaseFold.h"
#include "platform/Folders.h"
#include "platform/Process.h"

namespace kb::browsers {

const std::vector<BrowserProgram>& Known() {
    // Built once, on the first call, and kept for the whole process, so the pointers ForCode
    // returns stay valid.
    static const std::vector<BrowserProgram> table = {
        {{u"IE", u"InternetExplorer"}, u"iexplore.exe", {"x-www-browser"}},
        {{u"FF", u"FireFox"}, u"firefox.exe", {"firefox", "firefox-esr"}},
        {{u"GC", u"Chrome", u"GoogleChrome"}, u"chrome.exe", {"google-chrome", "chromium"}},
        {{u"OP", u"Opera"}, u"launcher.exe", {"opera"}},
        {{u"VV", u"Vivaldi"}, u"vivaldi.exe", {"vivaldi"}},
    };
    return table;
}

const BrowserProgram* ForCode(std::u16string_view code) {
    for (const auto& browser : Known())
        for (auto known : browser.codes)
            if (known == code) return &browser;
    return nullptr;
}

std::optional<std::filesystem::path> FindInstalled(std::u16string_view code) {
    const BrowserProgram* browser = ForCode(code);
    if (!browser) return std::nullopt;
    for (auto name : browser->linuxNames)
        if (auto found = process::FindInPath(name)) return found;
    return std::nullopt;
}

std::filesystem::path ProgramInFolder(const std::filesystem::path& folder, std::u16string_view windowsFile) {
    std::filesystem::path asNamed = folder / folders::ToPath(windowsFile);
    std::error_code ec;
    if (std::filesystem::exists(asNamed, ec)) return asNamed;
    for (const auto& browser : Known()) {
        // Case-blind, so "FIREFOX.EXE" picks the firefox.exe row and then looks for firefox and
        // firefox-esr in the folder.
        if (!EqualsNoCase(browser.windowsFile, windowsFile)) continue;
        for (auto name : browser.linuxNames)
            if (process::IsProgramFile(folder / name)) return folder / name;
    }
    return asNamed;
}

}  // namespace kb::browsers
