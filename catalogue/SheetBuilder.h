#pragma once
// Expands a sheet description (catalogue/sheets/<id>.txt) into the sheet's lines: the
// cells of each row joined by TAB, every line exactly W cells wide.
//
// A description names only what varies from sheet to sheet; the builder writes the
// fixed labels of columns 0 and 1, the column ruler of row 9, the parameter numbers of
// row 10, the choice-row numbers and the identifier (the file name) itself.
//
// Format, one statement per line; blank lines and lines starting with "#" are ignored:
//
//   size L W              the sheet's lines and cells per line (required)
//   ruler R               row 9 numbers columns 0 to R (default: 1 + 2 x parameters)
//   numbers N             row 10 numbers parameters 0 to N (default: the last one)
//   file, group, title, version, subversion, top, header, settings, footer, guide,
//   redirect-header, redirect-footer, encoding, redirect-encoding, menu-text,
//   precedence            the preset's fixed cells (rows 0 to 8), "file" defaulting to
//                         the title followed by ".txt"
//   contexts MMMMMMM      seven marks ("○", "×" or "ー") for the seven contexts; the
//                         builder adds each context's name after its mark
//   param                 starts the next parameter (columns 2 + 2k and 3 + 2k)
//   name, sub, comment, expr, kind, range, default, use, insert
//                         the current parameter's cells (rows 11 to 17)
//   choice SHOWN [VALUE]  the parameter's next choice row (from row 18)
//   cell rN cM VALUE      one cell anywhere, for the rare sheet that breaks the pattern
//   include NAME          reads the statements of the fragment NAME (a file of the same
//                         folder whose name starts with "_"), for sheets of one family
//
// A value is the rest of the line after the keyword and its blanks, trailing blanks cut.
// A value written in double quotes is taken exactly, blanks included; a cell never holds
// a double quote, so the quotes are unambiguous. "${role}" inside a value is replaced by
// that role's value from the site table (catalogue/Sites.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kb::catalogue {

struct SheetBuild {
    std::vector<std::u16string> lines;  // empty on error
    std::string error;                  // "" when the description is sound
};

// Gives the text of a fragment by name, nothing when there is none.
using SheetSource = std::function<std::optional<std::u16string>(std::u16string_view name)>;

// Builds the lines of the sheet `id` from its description; `source` answers "include".
SheetBuild BuildSheetLines(std::u16string_view id, std::u16string_view description, const SheetSource& source = {});

}  // namespace kb::catalogue
