#pragma once
// The program's calls on the system: its version, special folders, registry readers,
// browser folders, and starting programs and opening files and addresses. Everything
// here stands on the platform layer (platform/), the only code that talks to Linux.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DynArray.h"
#include "platform/Registry.h"
#include "platform/WindowList.h"

namespace kb {

using WindowHandle = windows::WindowHandle;
using RegRoot = registry::Root;
inline constexpr RegRoot HKEY_CURRENT_USER = RegRoot::CurrentUser;
inline constexpr RegRoot HKEY_LOCAL_MACHINE = RegRoot::LocalMachine;

// Special-folder codes the program passes.
inline constexpr int32_t CSIDL_LOCAL_APPDATA = 28;
inline constexpr int32_t CSIDL_COMMON_APPDATA = 35;
inline constexpr int32_t CSIDL_PROGRAM_FILES = 38;
inline constexpr int32_t FOLDER_TEMP = 253;

// The Windows product name for the version the program is told (plus a blank and the
// service-pack text when there is one); "" when the version query fails, and then the
// out-arguments are left unchanged.
std::u16string GetWindowsVersionName(int32_t& platformId, int32_t& majorVersion, int32_t& minorVersion);

// 28 and 35: the user's data folder; 38: the program-files folder; 253: the private
// temporary folder, ending in "/". "" for any other code or when there is none.
std::u16string GetSpecialFolderPath(int32_t code);
// 0 found (path set), 1 the folder has no file-system path, 2 the code is unknown.
int16_t GetShellFolderPath(WindowHandle owner, int32_t code, std::u16string& path);

// The folder a browser is installed in, by its code (exact, letter case counts); "".
std::u16string GetBrowserFolder(std::u16string_view code);
// The browser's program: its folder joined with the file the program knows it by on
// Windows ("firefox.exe"), which on Linux is the browser's own program in that folder.
// A browser that is not installed gives "/" + the file name.
std::u16string GetBrowserExePath(std::u16string_view code, std::u16string_view windowsFile);

// Registry readers. `failed` is true when nothing could be read.
int32_t RegReadDword(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed);
// `valueName` "" reads the key's default value. An empty string counts as a failed read.
std::u16string RegReadString(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName,
                             bool& failed);
// Unallocated when the key is missing or has no names.
StringArray RegGetValueNames(RegRoot root, std::u16string_view keyPath);
StringArray RegGetSubKeyNames(RegRoot root, std::u16string_view keyPath);

// Title of every launch error box.
inline constexpr std::u16string_view kLaunchErrorTitle = u"LaunchApplication_by_File アプリケーション起動不可";

// Opens `file` (a file, a folder or an address) with its associated program, or starts it
// with `parameters` when it is a program (a file with the execute bit, or a name found in
// PATH). `parameters` is a command-line text, cut into arguments as Windows programs do.
// `folder` "" means the folder named by the environment variable "windir" (on Linux
// usually unset: the program's own working folder). "Explorer" with a parameter opens
// that parameter with its associated program. True when the start succeeded; on failure
// the launch error box is shown when `showError` is set.
bool LaunchApplication_by_File(WindowHandle owner, std::u16string_view file, std::u16string_view parameters,
                               std::u16string_view folder, bool showError);

// Starts a program from its argument vector (argv[0] the program); on failure shows the
// launch error box that says why. True when it started.
bool StartProgramReported(const std::vector<std::u16string>& argv);

// The text editor that opens developer files: HKEY_CURRENT_USER "Software\Kestrelbay",
// value "TextEditor"; by default the program-files folder + "/WZ EDITOR 6/wzeditor.exe".
std::u16string TextEditorPath();
inline constexpr std::u16string_view kSettingsKey = u"Software\\Kestrelbay";
inline constexpr std::u16string_view kTextEditorValue = u"TextEditor";

// Opens a file in the text editor (`useEditor`, closing first the editor window that
// shows it when `closeFirst`), or with its associated program. A missing editor is
// reported by name.
void OpenInTextEditor(WindowHandle owner, std::u16string_view file, bool closeFirst, bool useEditor);

// Hands an address to one of the maker's browsers: into the address box of its running
// window when that can be reached, else by starting it with "/url" and the address
// (the address one argument). True when the address was handed over or the browser
// started; a failed start shows the launch error box and gives false.
bool PassUrlToBrowserApp(std::u16string_view exePath, std::u16string_view titlePattern, std::u16string_view address);

// Process id of the first running process whose executable file name is exactly
// `exeName` (letter case counts); -1 when none.
int32_t GetProcessIdByExeName(std::u16string_view exeName);

// Waits `milliseconds`; with `eventsFirst` pending events are handled first; without
// `plainSleep` events keep being handled while it waits.
void SleepWithEvents(int32_t milliseconds, bool eventsFirst, bool plainSleep);

}  // namespace kb
