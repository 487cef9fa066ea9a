/*
 * Finds where a browser is installed from the code the program knows it by. PartBrowserFolder
 * applies a lookup chosen for that code, mostly registry reads. GetBrowserFolder falls back to a
 * platform search of installed programs when that lookup gives nothing. GetBrowserExePath joins
 * the folder with the file name through the platform, or gives "/" plus the file name when no
 * folder is found. A failed registry read gives "" through ReadOrEmpty.
 */
#include "foundation/BrowserFolders.h"

#include <initializer_list>

#include "foundation/Common.h"
#include "foundation/RegistryReaders.h"
#include "platform/Browsers.h"
#include "platform/Folders.h"

namespace kb {
namespace {

std::u16string ReadOrEmpty(RegRoot root, std::u16string_view key, std::u16string_view value) {
    // The failure flag is discarded, so a failed read and an empty value look the same.
    bool failed = false;
    return RegReadString(root, key, value, failed);
}

// The text before the last path separator; "" when there is none.
std::u16string FolderPart(std::u16string_view path) {
    // Both separators count, so "C:\Opera\launcher.exe" gives "C:\Opera".
    auto cut = path.find_last_of(u"\\/");
    return cut == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, cut));
}

std::u16string PartBrowserFolder(std::u16string_view code) {
    auto is = [&](std::initializer_list<std::u16string_view> codes) {
        for (auto c : codes)
            if (c == code) return true;
        return false;
    };
    if (is({u"IE", u"InternetExplorer"})) {
        std::u16string path = ReadOrEmpty(
            HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", u"Path");
        // A trailing ';' in the stored path is dropped.
        if (!path.empty() && path.back() == u';') path.pop_back();
        return path;
    }
    if (is({u"FF", u"FireFox"})) {
        const std::u16string key = u"SOFTWARE\\Mozilla\\Mozilla Firefox";
        std::u16string version = ReadOrEmpty(HKEY_LOCAL_MACHINE, key, u"CurrentVersion");
        StringArray versions = RegGetSubKeyNames(HKEY_LOCAL_MACHINE, key);
        // CurrentVersion must name one of the key's subkeys; otherwise the result is "".
        if (!versions.HasElements() || ArrayIndexOf(versions, version) < 0) return u"";
        return ReadOrEmpty(HKEY_LOCAL_MACHINE, key + u"\\" + version + u"\\Main", u"Install Directory");
    }
    if (is({u"OP", u"Opera"})) {
        // The names are tried in this order, and the folder part of the first non-empty value is
        // returned.
        for (auto name :
             {u"Last CommandLine", u"Last Stable Install Path", u"Last CommandLine v2", u"Last Install Path"}) {
            std::u16string path = ReadOrEmpty(HKEY_CURRENT_USER, u"Software\\Opera Software", name);
            if (!path.empty()) return FolderPart(path);
        }
        return u"";
    }
    if (is({u"VV", u"Vivaldi"})) {
        std::u16string folder = ReadOrEmpty(HKEY_CURRENT_USER, u"Software\\Vivaldi", u"DestinationFolder");
        // A found folder gets "/Application" appended; an empty one stays empty.
        return folder.empty() ? u"" : folder + u"/Application";
    }
    // Returning "" sends these codes to the platform search in GetBrowserFolder.
    if (is({u"GC", u"Chrome", u"GoogleChrome"})) return u"";  // installed per user on Windows only
    struct Row {
        std::u16string_view code1, code2, key, value;
    };
    static constexpr Row kMachine[] = {
        {u"LS", u"LunaScape", u"SOFTWARE\\Lunascape Corporation\\Lunascape5", u""},
        {u"GV", u"Glintvoyage", u"SOFTWARE\\Tarnhollow\\Glintvoyage", u"Path"},
        {u"GVI", u"GlintvoyageInternational", u"SOFTWARE\\Tarnhollow\\GlintvoyageINTERNATIONAL", u"Path"},
        {u"PCW", u"Parcelwren", u"SOFTWARE\\Tarnhollow\\Parcelwren", u"Path"},
        {u"BLN", u"Bidlantern", u"SOFTWARE\\Tarnhollow\\Bidlantern", u"Path"},
        {u"SG", u"Sorrelgate", u"SOFTWARE\\Tarnhollow\\Sorrelgate", u"Path"},
    };
    // Either the short or the long code selects a row.
    for (const auto& row : kMachine)
        if (code == row.code1 || code == row.code2) return ReadOrEmpty(HKEY_LOCAL_MACHINE, row.key, row.value);
    // An unknown code gives "", and GetBrowserFolder then tries the platform search.
    return u"";
}

}  // namespace

std::u16string GetBrowserFolder(std::u16string_view code) {
    std::u16string folder = PartBrowserFolder(code);
    // The platform search runs only when the code-specific lookup gave nothing; the folder is the
    // found program's parent.
    if (folder.empty())
        if (auto program = browsers::FindInstalled(code)) folder = folders::FromPath(program->parent_path());
    return folder;
}

std::u16string GetBrowserExePath(std::u16string_view code, std::u16string_view windowsFile) {
    std::u16string folder = GetBrowserFolder(code);
    if (folder.empty()) {
        // With nothing found, "firefox.exe" gives "/firefox.exe".
        std::u16string bare(u"/");
        return bare.append(windowsFile);
    }
    return folders::FromPath(browsers::ProgramInFolder(folders::ToPath(folder), windowsFile));
}

}  // namespace kb
