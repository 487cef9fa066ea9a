#pragma once
// Starting programs and opening files and addresses: with the associated program, in the
// text editor, in one of the maker's browsers. A failed start shows the launch error box.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/WindowSearch.h"

namespace kb {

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

}  // namespace kb
