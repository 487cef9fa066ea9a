#pragma once
// The built-in preset catalogue: the index from a catalogue key (group, one blank, title)
// to the procedure that returns that preset's sheet lines, and the assembly of the lines
// into a PresetSheet grid.
#include <span>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

// A preset procedure: returns its sheet's lines, the same at every call.
using PresetProcedure = StringArray (*)();

struct CatalogueKey {
    std::u16string_view key;  // group, one blank, title
    PresetProcedure procedure;
};

// The keys in the order in which the index compares them.
std::span<const CatalogueKey> PresetKeyTable();

// The built-in sheet of group & " " & title, compared exactly. `notFound` is set false on
// entry and true when no key matches; then, with `showError` false, the result is an
// unallocated grid and nothing else happens, and with `showError` true the user is asked
// whether to reset the menus, and the program ends either way (the call does not return).
StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound, bool showError);

// Whether the index holds group & " " & title (compared as GetPresetSheet compares), without
// building the sheet.
bool HasBuiltInPreset(std::u16string_view group, std::u16string_view title);

// Splits each line at every TAB into the row of that index; the grid is as wide as the
// line with the most cells, the cells a shorter line lacks are "".
StringGrid AssembleSheet(const StringArray& lines);

// The lines of the embedded sheet `id` (catalogue/sheets/<id>.txt); unallocated when the
// sheet is missing or its description is unsound, which the index then treats as a
// preset it does not hold.
StringArray SheetLines(std::string_view id);

}  // namespace kb
