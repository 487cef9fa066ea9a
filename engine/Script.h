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
//
// A Run line names the entry it was written for twice: by its number ("/m 3") and by its
// identity ("/id 0123456789abcdef", EntryIdentity). The browser's menu and the scripts it
// runs were made by one save, the menu file a request reads may be of a later one: a
// request serves the number only while the menu file's entry of that number is still the
// entry of that identity. A batch group's member line also says which group's script it
// is in and where ("/batch <the group's identity>.<place>"), so that once one member of a
// click is refused, the click's later members can tell they belong to it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MenuEntry.h"

namespace kb {

// What identifies `entry` on a Run line: its name and key as a save stores them, as 16
// lower-case hexadecimal digits. An entry whose address a hand edit changed keeps it.
std::u16string EntryIdentity(const MenuEntry& entry);

// A member's place in a batch group's script: the group's identity and the member's place
// among the script's starts, counted from 0.
struct BatchPlace {
    std::u16string group;
    uint16_t place = 0;
    friend bool operator==(const BatchPlace&, const BatchPlace&) = default;
};
// The value of "/batch" as a Run line writes it; and read back (none when it is not one).
std::u16string BatchPlaceText(const BatchPlace& batch);
std::optional<BatchPlace> ReadBatchPlace(std::u16string_view text);

// One start of the program by a script: a request for an entry, or the editor.
struct ScriptStart {
    bool editor = false;   // the program's own presets start the editor ("/Keyword")
    uint16_t number = 0;   // "/m"
    std::string identity;  // "/id"; empty on a line of an earlier build
    std::string batch;     // "/batch"; empty outside a batch group's script
    friend bool operator==(const ScriptStart&, const ScriptStart&) = default;
};
// The starts a script's text makes, in order, read as the Run lines above write them: a
// body's two lines (with a link and without) are one start. Text that only looks like a
// Run line ("/m 2" anywhere) is read as one too, as an earlier build's scripts may be.
std::vector<ScriptStart> ScriptStarts(std::string_view script);

// Writes the script of entry `index` of Menus (the old file replaced) and returns its full
// path. A file that cannot be written shows the file-failure box.
std::u16string WriteMenuScript(int16_t index);

// One body of a script: the start of the program for entry `index` with `style` and, for
// style "URL", the opening of the hand-over file's address in the window named
// `plainTarget` (a plain click) or `shiftTarget` (Shift or Ctrl held); `batch`: its place
// in a batch group's script. Ends with a line end.
std::u16string BuildRunScript(int16_t index, const std::u16string& style, const std::u16string& plainTarget,
                              const std::u16string& shiftTarget, const std::optional<BatchPlace>& batch = {});

// The whole text of entry `index`'s script, as WriteMenuScript writes it.
std::u16string MenuScriptText(int16_t index);

// DataFolder + "/Script/Script_" + index in three digits + ".htm".
std::u16string MenuScriptPath(int16_t index);

// Whether `name` is the name of a script file as MenuScriptPath names one.
bool IsMenuScriptName(std::string_view name);

}  // namespace kb
