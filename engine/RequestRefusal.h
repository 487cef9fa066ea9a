#pragma once
// Why a right-click request runs nothing, as its box says it: once for one click, however
// many members of a batch group the click starts.
#include <string>
#include <string_view>

#include "engine/SaveOnDisk.h"

namespace kb {

// Why a right-click runs nothing while the registration may be out of step with the menu
// file (`outOfStep`); empty when it is in step. Whether the editor is open decides what the
// user can do, and so what the box asks.
std::u16string OutOfStepRefusal(OutOfStep outOfStep);

// Shows `why` in a box, unless a box has just said it to the same click. A batch group's
// script starts its members one after another with the same page data, and each would
// refuse for the same reason: a refusal notes in the hand-over folder which click it told
// (the script's process, as one start of it, the page data and the text) and when its box
// closed, and the next member, started by that same process right after, tells nothing more.
void TellRefusal(const std::u16string& why);

// Whether `name` is that note's, in the hand-over folder (its temporaries are swept with the
// hand-over files').
bool IsRefusalNoteName(std::string_view name);

}  // namespace kb
