#pragma once
// The script files of the context menu. The browser runs, for a chosen entry, the HTML
// file its MenuExt key names: the script gathers the page data, starts the program hidden
// with the entry's number and that data, waits for it and, for an address entry, opens the
// address the program left in the hand-over file. A batch group's file does this for each
// member in turn.
//
// File: DataFolder + "/Script/Script_" + the entry's index in three digits + ".htm", in
// the ANSI code page, every line ending in CR LF.
//
// Every page value goes onto the command line percent-encoded (encodeURIComponent), so a
// selection such as " /launcher /m 0" stays one value of its switch and can never pick the
// entry or the role; the program decodes the values after reading them. The folders the
// script names are written as JavaScript string contents, and the entry's group and title
// in the first line as text that cannot open markup.
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

// Writes the script of entry `index` of Menus (the old file replaced) and returns its full
// path. A file that cannot be written shows the file-failure box.
std::u16string WriteMenuScript(int16_t index);

// One body of a script: the start of the program for entry `index` with `style` and, for
// style "URL", the opening of the hand-over file's address in the window named
// `plainTarget` (a plain click) or `shiftTarget` (Shift or Ctrl held). Ends with a line end.
std::u16string BuildRunScript(int16_t index, const std::u16string& style, const std::u16string& plainTarget,
                              const std::u16string& shiftTarget);

// The whole text of entry `index`'s script, as WriteMenuScript writes it.
std::u16string MenuScriptText(int16_t index);

// DataFolder + "/Script/Script_" + index in three digits + ".htm".
std::u16string MenuScriptPath(int16_t index);

// Whether `name` is the name of a script file as MenuScriptPath names one.
bool IsMenuScriptName(std::string_view name);

}  // namespace kb
