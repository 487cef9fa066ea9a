#pragma once
// Small number and control functions: sizes that must not go below a bound, the search
// box's history.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/ControlState.h"
#include "foundation/DynArray.h"

namespace kb {

// The larger of two values; the second when the first is smaller, else the first. The
// result keeps the kind of the value chosen.
template <typename A, typename B>
std::common_type_t<A, B> MaxOf(A first, B second) {
    return first < second ? static_cast<std::common_type_t<A, B>>(second)
                          : static_cast<std::common_type_t<A, B>>(first);
}

// The index of the first element larger than the running maximum and every element
// before it; the running maximum follows. 0 when there is no such element.
int16_t IndexOfMax(const DynArray<int16_t>& values, int16_t& runningMax);

// The number raised to the lower bound, then lowered to the upper bound; a bound not
// given is not applied.
double Clamp(double value, std::optional<double> lower = {}, std::optional<double> upper = {});

// Adds the text to the box as a new last line (an empty box thus starts with an empty
// line) and keeps at most the last `limit` characters, cut at a line start when they hold
// a line break; the caret goes to the end.
void AppendToLogBox(TextBoxState& box, std::u16string_view text, int32_t limit);

// Puts the box's text on top of its list (removing an equal item first when asked) and
// keeps at most 99 items, the newest first.
void PushComboHistory(ComboBoxState& combo, bool removeOldCopy);

// A text of the box that a history file cannot hold as it is: it holds a character the code
// page lacks, or a carriage return, which ends a line there.
struct UnheldHistoryText {
    std::u16string text;
    std::u16string character;  // the first of its characters that would read back otherwise
};

// The box's text, then its items, one per line, as a new text file. A text beginning with
// "//", which a reading would skip as a note, comes after a note that says the next line is
// the text. A text the file cannot hold as it is is left out (the box's text as an empty
// line) rather than written otherwise, and returned, each once, for the caller to tell.
std::vector<UnheldHistoryText> SaveComboHistory(const std::u16string& file, const ComboBoxState& combo);

// Fills the box from such a file: leading lines beginning with "//" are skipped before
// the text line, but the line after the note SaveComboHistory writes is the text whatever
// it begins with; every further line is an item (with cutComments, cut at "//"). A
// missing file leaves the box as it is.
void LoadComboHistory(const std::u16string& file, ComboBoxState& combo, bool cutComments, bool selectText);

}  // namespace kb
