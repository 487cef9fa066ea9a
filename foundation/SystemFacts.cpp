/*
 * Builds a Windows product name by packing the platform id, major and minor version into one
 * decimal key and looking it up in a fixed table. The major and minor come from the registry's
 * CurrentVersion value when it holds two whole numbers, and otherwise from the queried version. It
 * also maps special-folder codes onto the platform layer's folders. GetSpecialFolderPath handles
 * the temporary folder itself and passes other codes on to GetShellFolderPath, ignoring the status
 * that returns.
 */
#include "foundation/SystemFacts.h"

#include <cstdint>
#include <optional>

#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/RegistryReaders.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/System.h"

namespace kb {
namespace {

// The platform id, the major version with at least two digits and the minor version with
// at least four, read as one number.
int64_t VersionKey(int64_t platformId, int64_t major, int64_t minor) {
    // Pads with leading zeros up to the width, but a longer number is kept whole, so a minor of
    // 12345 widens the key instead of being cut.
    auto digits = [](int64_t n, std::size_t width) {
        std::string s = std::to_string(n);
        if (s.size() < width) s.insert(0, width - s.size(), '0');
        return s;
    };
    // Example: platform 2, major 6, minor 1 gives "2" + "06" + "0001", key 2060001, the Windows 7
    // row; major 10, minor 0 gives 2100000.
    std::string text = std::to_string(platformId) + digits(major, 2) + digits(minor, 4);
    // A negative part's sign is left out; a key beyond the range reads as the largest.
    std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
    const auto key = ParseDecimal<uint64_t>(text);
    return key && *key <= static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(*key) : INT64_MAX;
}

std::u16string VersionNameOf(int64_t key) {
    struct Row {
        int64_t key;
        const char16_t* name;
    };
    static constexpr Row kExact[] = {
        {1040000, u"Windows 95"},      {1040010, u"Windows 98"},          {1040090, u"Windows Me"},
        {2030051, u"Windows NT 3.51"}, {2040000, u"Windows NT 4.0"},      {2050000, u"Windows 2000"},
        {2050001, u"Windows XP"},      {2050002, u"Windows Server 2003"}, {2060000, u"Windows Vista(or 2008)"},
        {2060001, u"Windows 7"},       {2060002, u"Windows 8"},           {2060003, u"Windows 8.1"},
        {2060004, u"Windows 10"},
    };
    // Exact keys are tried first; the ranges below only catch keys that have no row of their own.
    for (const auto& row : kExact)
        if (row.key == key) return row.name;
    if (key < 1040000) return u"Windows 3.1";
    // The order matters: a key above 2060002 with no row, such as 2100000, reads "Windows 10
    // Later" before the Me range is tested.
    if (key > 2060002) return u"Windows 10 Later";
    if (key > 1040090) return u"Windows Me Later";
    return u"Windows Unknown";
}

// A whole number by the program's numeric test (the fraction cut off), or nothing; also
// nothing for a number beyond the 64-bit range.
std::optional<int64_t> WholeNumber(const std::u16string& text) {
    const std::optional<double> value = ReadNumber(text, u" ").value;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // 2^63 itself is excluded but -2^63 is kept, which is exactly the set of doubles whose
    // truncation fits int64_t, so the cast below is defined; it truncates toward zero (3.9 gives
    // 3).
    if (!value || *value >= kLimit || *value < -kLimit) return std::nullopt;
    return static_cast<int64_t>(*value);
}

}  // namespace

std::u16string GetWindowsVersionName(int32_t& platformId, int32_t& majorVersion, int32_t& minorVersion) {
    auto version = os::QueryVersion();
    // The out-arguments are not written on this path.
    if (!version) return u"";
    int64_t key = VersionKey(version->platformId, version->major, version->minor);

    bool failed = false;
    std::u16string current = RegReadString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                                           u"CurrentVersion", failed);
    StringArray parts = SplitQuoted(current, u".", false, false, true);
    // A value such as "6.3" replaces the queried major and minor in the key; anything that does
    // not split into two whole numbers keeps the queried key. The platform id always comes from
    // the query.
    if (parts.Count() == 2) {
        auto major = WholeNumber(parts[0]);
        auto minor = WholeNumber(parts[1]);
        if (major && minor) key = VersionKey(version->platformId, *major, *minor);
    }

    std::u16string name = VersionNameOf(key);
    // Field 0 of the service-pack text, with a NUL character as separator; an empty field adds no
    // blank to the name.
    std::u16string servicePack = GetField(FromAnsi(version->servicePack), std::u16string(1, u'\0'), 0, true);
    if (!servicePack.empty()) name += u" " + servicePack;
    // The out-arguments report the queried version, even when the registry value chose the name.
    platformId = version->platformId;
    majorVersion = version->major;
    minorVersion = version->minor;
    return name;
}

int16_t GetShellFolderPath(WindowHandle, int32_t code, std::u16string& path) {
    switch (code) {
        case CSIDL_LOCAL_APPDATA:
        case CSIDL_COMMON_APPDATA: path = folders::FromPath(folders::UserDataFolder()); return 0;
        case CSIDL_PROGRAM_FILES: path = folders::FromPath(folders::ProgramFilesFolder()); return 0;
        default: return 2;
    }
}

std::u16string GetSpecialFolderPath(int32_t code) {
    if (code == FOLDER_TEMP) return folders::FromPath(folders::TemporaryFolder()) + u"/";
    if (code == 36 || code == 37) return u"";  // the Windows and system folders: none here
    std::u16string path;
    // The status is ignored: for an unknown code, path stays empty, so the result is "".
    GetShellFolderPath(0, code, path);
    return path;
}

}  // namespace kb
