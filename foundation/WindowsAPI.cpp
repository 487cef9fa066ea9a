/*
 * Supplies the Windows-style system services the program calls, built on the platform layer: the
 * OS version name, special and browser folders, registry reads, program launching, process lookup
 * and waiting. Registry reads go through registry::QueryValue and mimic what a Windows query hands
 * back. The readers report failure through their `failed` argument and return 0 or "" in that
 * case. Launching goes through Launch, which starts the file directly when it is a program and
 * otherwise hands it to the associated program. Launch results pass through Report, which can show
 * a message box. Browser folders come from registry entries first and from the platform's browser
 * search after that.
 */
#include "foundation/WindowsAPI.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/WindowSearch.h"
#include "foundation/clsFile.h"
#include "platform/App.h"
#include "platform/Browsers.h"
#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/System.h"

namespace kb {
namespace {

using registry::Value;

// ---- Version --------------------------------------------------------------------------

// The platform id, the major version with at least two digits and the minor version with
// at least four, read as one number.
int64_t VersionKey(int64_t platformId, int64_t major, int64_t minor) {
    // Left-pads with zeros to `width`; a longer number is kept whole, so 123 at width 2 stays
    // "123".
    auto digits = [](int64_t n, std::size_t width) {
        std::string s = std::to_string(n);
        if (s.size() < width) s.insert(0, width - s.size(), '0');
        return s;
    };
    // Example: platform 2, major 6 and minor 1 give "2" + "06" + "0001", which is the key 2060001.
    std::string text = std::to_string(platformId) + digits(major, 2) + digits(minor, 4);
    int64_t key = 0;
    for (char c : text) {
        // Skips a minus sign, so a negative part adds only its digits.
        if (c < '0' || c > '9') continue;
        // Saturates instead of overflowing: once key is above (INT64_MAX - 9) / 10, one more digit
        // could pass INT64_MAX.
        if (key > (INT64_MAX - 9) / 10) return INT64_MAX;
        key = key * 10 + (c - '0');
    }
    return key;
}

std::u16string VersionNameOf(int64_t key) {
    struct Row {
        int64_t key;
        const char16_t* name;
    };
    static constexpr Row kExact[] = {
        {1040000, u"Windows 95"},      {1040010, u"Windows 98"},         {1040090, u"Windows Me"},
        {2030051, u"Windows NT 3.51"}, {2040000, u"Windows NT 4.0"},     {2050000, u"Windows 2000"},
        {2050001, u"Windows XP"},      {2050002, u"Windows Server 2003"}, {2060000, u"Windows Vista(or 2008)"},
        {2060001, u"Windows 7"},       {2060002, u"Windows 8"},          {2060003, u"Windows 8.1"},
        {2060004, u"Windows 10"},
    };
    // Exact keys are checked first; the range tests below only name keys that are not listed.
    for (const auto& row : kExact)
        if (row.key == key) return row.name;
    if (key < 1040000) return u"Windows 3.1";
    // Keys 2060003 and 2060004 match exactly above, so this line only catches unlisted keys past
    // them, such as 2100000. By the next test, 2050003 gives "Windows Me Later"; 1040005 reaches
    // "Windows Unknown".
    if (key > 2060002) return u"Windows 10 Later";
    if (key > 1040090) return u"Windows Me Later";
    return u"Windows Unknown";
}

// A whole number by the program's numeric test (the fraction cut off), or nothing; also
// nothing for a number beyond the 64-bit range.
std::optional<int64_t> WholeNumber(const std::u16string& text) {
    const std::optional<double> value = ReadNumber(text, u" ").value;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // Only values in [-2^63, 2^63) convert; the cast drops the fraction toward zero, so 6.9 gives
    // 6 and -1.5 gives -1.
    if (!value || *value >= kLimit || *value < -kLimit) return std::nullopt;
    return static_cast<int64_t>(*value);
}

// ---- Registry -------------------------------------------------------------------------

// The bytes a Windows query hands back: string data with its terminating zero.
std::string QueriedBytes(const Value& value) {
    std::string bytes = value.data;
    // Adds a terminating zero only when the data held is shorter than DataSize() reports.
    if (bytes.size() < value.DataSize()) bytes.push_back('\0');
    return bytes;
}

StringArray ToArray(const std::optional<std::vector<std::u16string>>& names) {
    StringArray array;
    // A missing list (nullopt) and an empty list both give an array without elements.
    if (names)
        for (const auto& name : *names) ArrayAppendString(array, name);
    return array;
}

std::u16string ReadOrEmpty(RegRoot root, std::u16string_view key, std::u16string_view value) {
    bool failed = false;
    // Discards the failure flag, so a missing value reads as "".
    return RegReadString(root, key, value, failed);
}

// The text before the last path separator; "" when there is none.
std::u16string FolderPart(std::u16string_view path) {
    // Either separator counts: "a\\b\\c.exe" gives "a\\b", and "a/b/c" gives "a/b".
    auto cut = path.find_last_of(u"\\/");
    return cut == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, cut));
}

// Looks up a folder per browser code, and each code accepts a short and a long spelling. An
// unknown code or a missing entry gives "", which lets GetBrowserFolder fall back to its search.
std::u16string PartBrowserFolder(std::u16string_view code) {
    auto is = [&](std::initializer_list<std::u16string_view> codes) {
        for (auto c : codes)
            if (c == code) return true;
        return false;
    };
    if (is({u"IE", u"InternetExplorer"})) {
        std::u16string path =
            ReadOrEmpty(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE", u"Path");
        // Strips one trailing ';' from the stored path.
        if (!path.empty() && path.back() == u';') path.pop_back();
        return path;
    }
    if (is({u"FF", u"FireFox"})) {
        const std::u16string key = u"SOFTWARE\\Mozilla\\Mozilla Firefox";
        std::u16string version = ReadOrEmpty(HKEY_LOCAL_MACHINE, key, u"CurrentVersion");
        StringArray versions = RegGetSubKeyNames(HKEY_LOCAL_MACHINE, key);
        // The current version counts only when it is also one of the key's subkey names; otherwise
        // there is no folder.
        if (!versions.HasElements() || ArrayIndexOf(versions, version) < 0) return u"";
        return ReadOrEmpty(HKEY_LOCAL_MACHINE, key + u"\\" + version + u"\\Main", u"Install Directory");
    }
    if (is({u"OP", u"Opera"})) {
        // The values are tried in this order; the first non-empty one wins, and only its folder
        // part is returned.
        for (auto name : {u"Last CommandLine", u"Last Stable Install Path", u"Last CommandLine v2", u"Last Install Path"}) {
            std::u16string path = ReadOrEmpty(HKEY_CURRENT_USER, u"Software\\Opera Software", name);
            if (!path.empty()) return FolderPart(path);
        }
        return u"";
    }
    if (is({u"VV", u"Vivaldi"})) {
        std::u16string folder = ReadOrEmpty(HKEY_CURRENT_USER, u"Software\\Vivaldi", u"DestinationFolder");
        return folder.empty() ? u"" : folder + u"/Application";
    }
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
    // Returns the first row whose short or long code matches; codes compare case-sensitively.
    for (const auto& row : kMachine)
        if (code == row.code1 || code == row.code2) return ReadOrEmpty(HKEY_LOCAL_MACHINE, row.key, row.value);
    return u"";
}

// ---- Launching ------------------------------------------------------------------------

std::u16string_view LaunchMessage(process::LaunchFailure failure) {
    switch (failure) {
        case process::LaunchFailure::OutOfMemory: return u"メモリまたはリソースが足りません。";
        case process::LaunchFailure::FileNotFound: return u"ファイルが見つかりません。";
        case process::LaunchFailure::PathNotFound: return u"パスが見つかりません。";
        case process::LaunchFailure::AccessDenied: return u"アクセスは拒否されました。";
        case process::LaunchFailure::BadFormat: return u"不正な形式の実行ファイルです。";
        case process::LaunchFailure::AssociationIncomplete: return u"関連付けが不完全です。";
        case process::LaunchFailure::NoAssociation: return u"関連付けが指定されていません。";
        // CannotOpen falls through to the general cannot-open message after the switch.
        case process::LaunchFailure::CannotOpen: break;
    }
    return u"ファイルを開けません。";
}

bool Report(const process::Launch& launch, bool showError) {
    // A successful launch shows nothing. A failed one is shown only when `showError` is set, and
    // the result is false either way.
    if (launch) return true;
    if (showError)
        MsgBox(std::u16string(LaunchMessage(*launch.failure)), MsgButtons::OK, MsgIcon::Critical, 1,
               std::u16string(kLaunchErrorTitle));
    return false;
}

std::filesystem::path WorkingFolder(std::u16string_view folder) {
    // An explicit folder wins; otherwise the windir environment variable is used, or an empty path
    // when it is unset.
    if (!folder.empty()) return folders::ToPath(folder);
    const char* windir = std::getenv("windir");
    return windir ? std::filesystem::path(windir) : std::filesystem::path();
}

// A program to start, when `file` names one: a file with the execute bit, or a bare name
// found in PATH.
std::optional<std::filesystem::path> ProgramOf(std::u16string_view file, const std::filesystem::path& workingFolder) {
    std::string name = ToUtf8(file);
    // A bare name with no '/' is looked up in PATH first, so a program in PATH wins over a file of
    // that name in the working folder.
    if (name.find('/') == std::string::npos)
        if (auto found = process::FindInPath(name)) return found;
    std::filesystem::path path(name);
    // A relative path is resolved against the working folder when one is known, not against the
    // process's current directory.
    if (path.is_relative() && !workingFolder.empty()) path = workingFolder / path;
    if (process::IsProgramFile(path)) return path;
    return std::nullopt;
}

// Starts `file` with `arguments` when it is a program, else opens it with its associated
// program (the arguments are not passed then).
bool Launch(std::u16string_view file, const std::vector<std::u16string>& arguments, std::u16string_view folder,
            bool showError) {
    std::filesystem::path workingFolder = WorkingFolder(folder);
    if (auto program = ProgramOf(file, workingFolder)) {
        // argv[0] is the program's resolved path, followed by each argument converted to UTF-8.
        std::vector<std::string> argv{program->string()};
        for (const auto& argument : arguments) argv.push_back(ToUtf8(argument));
        return Report(process::StartProgram(argv, workingFolder), showError);
    }
    // The Windows file manager started with an address or a file opens it with its
    // associated program; Linux has no such program, the opener stands in for it.
    if (!arguments.empty() && (EqualsNoCase(file, u"Explorer") || EqualsNoCase(file, u"explorer.exe")))
        return Report(process::OpenWithAssociatedProgram(ToUtf8(arguments[0]), workingFolder), showError);
    // Anything that is not a program, documents and addresses alike, goes to the
    // associated-program opener without the arguments.
    return Report(process::OpenWithAssociatedProgram(ToUtf8(file), workingFolder), showError);
}

}  // namespace

// ---- System facts and special folders ---------------------------------------------------

std::u16string GetWindowsVersionName(int32_t& platformId, int32_t& majorVersion, int32_t& minorVersion) {
    auto version = os::QueryVersion();
    // Without an OS version, the name is "" and the three outputs keep the values the caller gave
    // them.
    if (!version) return u"";
    int64_t key = VersionKey(version->platformId, version->major, version->minor);

    bool failed = false;
    std::u16string current =
        RegReadString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"CurrentVersion", failed);
    // When the registry's CurrentVersion splits into exactly two whole numbers, they replace the
    // queried major and minor in the key: "6.3" on platform 2 gives 2060003, "Windows 8.1". Only
    // the name uses them; the outputs keep the queried numbers.
    StringArray parts = SplitQuoted(current, u".", false, false, true);
    if (parts.Count() == 2) {
        auto major = WholeNumber(parts[0]);
        auto minor = WholeNumber(parts[1]);
        if (major && minor) key = VersionKey(version->platformId, *major, *minor);
    }

    std::u16string name = VersionNameOf(key);
    // Keeps the service-pack text up to its first NUL character and appends it after a space when
    // it is not empty.
    std::u16string servicePack = GetField(FromAnsi(version->servicePack), std::u16string(1, u'\0'), 0, true);
    if (!servicePack.empty()) name += u" " + servicePack;
    platformId = version->platformId;
    majorVersion = version->major;
    minorVersion = version->minor;
    return name;
}

int16_t GetShellFolderPath(WindowHandle, int32_t code, std::u16string& path) {
    // Supported codes map onto the platform's folders and return 0. Any other code returns 2 and
    // leaves `path` unchanged; the window handle is never used.
    switch (code) {
        case CSIDL_LOCAL_APPDATA:
        case CSIDL_COMMON_APPDATA: path = folders::FromPath(folders::UserDataFolder()); return 0;
        case CSIDL_PROGRAM_FILES: path = folders::FromPath(folders::ProgramFilesFolder()); return 0;
        default: return 2;
    }
}

std::u16string GetSpecialFolderPath(int32_t code) {
    if (code == FOLDER_TEMP) {
        auto temp = folders::TemporaryFolder();
        // The temporary folder gets a trailing '/'; the result is "" when there is none.
        return temp ? folders::FromPath(*temp) + u"/" : u"";
    }
    if (code == 36 || code == 37) return u"";  // the Windows and system folders: none here
    std::u16string path;
    // The status is ignored: an unsupported code just leaves `path` empty.
    GetShellFolderPath(0, code, path);
    return path;
}

std::u16string GetBrowserFolder(std::u16string_view code) {
    std::u16string folder = PartBrowserFolder(code);
    // Registry entries win. Only an empty result falls back to the installed-program search, which
    // yields the parent folder of the program it finds.
    if (folder.empty())
        if (auto program = browsers::FindInstalled(code)) folder = folders::FromPath(program->parent_path());
    return folder;
}

std::u16string GetBrowserExePath(std::u16string_view code, std::u16string_view windowsFile) {
    std::u16string folder = GetBrowserFolder(code);
    if (folder.empty()) {
        // When no folder is found, the result is "/" followed by `windowsFile`, not a path inside
        // any folder.
        std::u16string bare(u"/");
        return bare.append(windowsFile);
    }
    return folders::FromPath(browsers::ProgramInFolder(folders::ToPath(folder), windowsFile));
}

// ---- Registry readers ------------------------------------------------------------------

int32_t RegReadDword(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed) {
    // `failed` starts true and is cleared only at the end, so every early return reports failure
    // with 0.
    failed = true;
    auto value = registry::QueryValue(root, keyPath, valueName);
    if (!value) return 0;
    std::string bytes = QueriedBytes(*value);
    // More than four bytes, counting any added terminator, fails.
    if (bytes.size() > 4) return 0;  // does not fit the 4-byte buffer
    uint32_t number = 0;
    // Reads the bytes little-endian, last byte most significant: bytes 01 02 give 2 * 256 + 1 =
    // 513. Fewer than four bytes leave the high bytes zero.
    for (std::size_t i = bytes.size(); i-- > 0;) number = number * 256 + static_cast<unsigned char>(bytes[i]);
    failed = false;
    // The unsigned value is reinterpreted as signed, so FF FF FF FF reads as -1.
    return static_cast<int32_t>(number);
}

std::u16string RegReadString(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed) {
    failed = true;
    auto value = registry::QueryValue(root, keyPath, valueName);
    if (!value) return u"";
    std::string bytes = QueriedBytes(*value);
    // Data over 2500 bytes fails, and so does data of one byte or none. A string holding only its
    // terminator therefore counts as failed.
    if (bytes.size() > 2500 || bytes.size() <= 1) return u"";
    // Drops the last byte, taken as the terminator, before decoding from the ANSI code page.
    bytes.pop_back();
    failed = false;
    return FromAnsi(bytes);
}

// No limit on a name's length: a long name must not hide the names after it.
StringArray RegGetValueNames(RegRoot root, std::u16string_view keyPath) {
    // A missing key gives an array without elements.
    return ToArray(registry::ValueNames(root, keyPath));
}

StringArray RegGetSubKeyNames(RegRoot root, std::u16string_view keyPath) {
    return ToArray(registry::SubKeyNames(root, keyPath));
}

// ---- Launching -------------------------------------------------------------------------

bool LaunchApplication_by_File(WindowHandle, std::u16string_view file, std::u16string_view parameters,
                               std::u16string_view folder, bool showError) {
    // Outer quotes are removed from the file, and the parameters string is split into separate
    // arguments.
    return Launch(Unquote(file), process::SplitCommandLine(parameters), folder, showError);
}

bool StartProgramReported(const std::vector<std::u16string>& argv) {
    std::vector<std::string> args;
    for (const auto& arg : argv) args.push_back(ToUtf8(arg));
    // A launch error is always shown in a message box.
    return Report(process::StartProgram(args), true);
}

std::u16string TextEditorPath() {
    bool failed = false;
    std::u16string path = RegReadString(HKEY_CURRENT_USER, kSettingsKey, kTextEditorValue, failed);
    // A stored path is returned as it is, even if nothing exists there; only a failed read falls
    // back to the default under the program-files folder.
    if (!failed) return path;
    return folders::FromPath(folders::ProgramFilesFolder()) + u"/WZ EDITOR 6/wzeditor.exe";
}

void OpenInTextEditor(WindowHandle, std::u16string_view file, bool closeFirst, bool useEditor) {
    if (!useEditor) {
        // Without the editor, the file goes through Launch: it starts directly if it is a program,
        // otherwise its associated program opens it.
        Launch(file, {}, u"", true);
        return;
    }
    if (closeFirst) {
        clsFile paths;
        // Closes the first window whose title exactly matches the one built from the file's name
        // and path; if there is no match, nothing is closed.
        CloseWindowByTitle(paths.Name(file) + u" - WZ6(sdi) / " + paths.Path(file));
    }
    std::u16string editor = TextEditorPath();
    // If the editor program is missing, this is reported and nothing starts.
    if (!process::IsProgramFile(folders::ToPath(editor))) {
        MsgBox(u"指定された実行ファイル " + editor + u" は、存在しません。起動したいアプリのインストール先を確認して下さい。",
               MsgButtons::OK, MsgIcon::Critical, 1, std::u16string(kLaunchErrorTitle));
        return;
    }
    // The file and the "/sdi" switch reach the editor as two separate arguments.
    Launch(editor, {std::u16string(file), u"/sdi"}, u"", true);
}

bool PassUrlToBrowserApp(std::u16string_view exePath, std::u16string_view titlePattern, std::u16string_view address) {
    // Whether the program is running is judged by its executable's file name alone, compared with
    // each process's exe name.
    bool running = !exePath.empty() && GetProcessIdByExeName(clsFile().Name(exePath)) != -1;

    if (running || exePath.empty()) {
        LongArray windows = FindWindowsLike(u"", titlePattern);
        if (windows.HasElements()) {
            // Only the first matching window is searched, and only its direct children. The first
            // child of that class receives the address, and that result is returned.
            for (int32_t child : GetChildWindows(windows[0]))
                if (GetWindowClassName(child) == u"ThunderRT6TextBox")
                    return windows::SendSetText(child, address);
        }
        // The running browser's window is out of reach: starting it again with the
        // address hands the address to it as well.
        if (exePath.empty()) return false;
    }
    // An empty address is no argument at all: the browser starts with "/url" alone.
    std::vector<std::string> argv{ToUtf8(exePath), "/url"};
    if (!address.empty()) argv.push_back(ToUtf8(address));
    // A launch error is always shown.
    return Report(process::StartProgram(argv), true);
}

int32_t GetProcessIdByExeName(std::u16string_view exeName) {
    std::string name = ToUtf8(exeName);
    for (const auto& p : process::RunningProcesses())
        if (p.exeName == name) return p.pid;
    return -1;
}

void SleepWithEvents(int32_t milliseconds, bool eventsFirst, bool plainSleep) {
    // When asked, pending events are handled once before the wait.
    if (eventsFirst) app::ProcessPendingEvents();
    // A negative time waits zero milliseconds.
    if (milliseconds < 0) milliseconds = 0;
    if (plainSleep) {
        // Blocks the thread; no events are handled during this sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    // The host waits while its event loop keeps handling events.
    Host().WaitWithEvents(milliseconds);
}

}  // namespace kb
