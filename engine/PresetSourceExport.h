#pragma once
// The developer edition's export of preset source text: every preset file under the
// program folder's "Preset" folder becomes the source of a catalogue procedure, collected
// in "コピペ.Txt" in app::ProgramOutputFolder() for the developer to copy into the catalogue.
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

// In the developer edition, when some preset file ("*.Txt" under "Preset", subfolders
// included, but "Preset/リファレンス.txt") is newer than "コピペ.Txt" or that file is
// missing: writes it anew from every preset file, opens it in the text editor and ends
// the program. Otherwise it returns without doing anything.
void ExportPresetSources();

// Appends one preset file's procedure to the copy-paste file and reports it in the
// developer log (with its log file).
void AppendPresetSource(std::u16string_view presetFile, std::u16string_view copyPasteFile);

// The statement that gives line `index` of a preset its text: SheetLine(index)= and the
// line as a literal, each run of TABs between its cells as vbTab terms (String$(n, vbTab)
// for runs of 3 or more), quotes doubled.
std::u16string PresetLineStatement(int32_t index, std::u16string_view line);

}  // namespace kb
