#pragma once
// Why a right-click request runs nothing, as its box says it: once for one click, however
// many members of a batch group the click starts.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/SaveOnDisk.h"

namespace kb {

// Why a right-click runs nothing while the registration may be out of step with the menu
// file (`outOfStep`); empty when it is in step. Whether the editor is open decides what the
// user can do, and so what the box asks.
std::u16string OutOfStepRefusal(OutOfStep outOfStep);

// Shows `why`, the refusal of entry `menuIndex`, in a box, and notes in the hand-over folder
// which click it refused (the process that runs the script, as one start of it, and the page
// data), what the menu's scripts start after that entry (read before the box, as the browser
// read the script it runs) and when the box closed.
void TellRefusal(const std::u16string& why, int16_t menuIndex);

// Whether request `menuIndex` is the next member of a click refused just before: a batch
// group's script starts its members one after another with the same page data, right after
// the one before ends, in the order the script holds. Once one member is refused, the others
// run nothing either, whatever the disk says by then (the editor may have saved while the box
// was up), and say nothing more: one click, one box.
bool ClickRefusedAlready(int16_t menuIndex);

// Whether `name` is that note's, in the hand-over folder (its temporaries are swept with the
// hand-over files').
bool IsRefusalNoteName(std::string_view name);

}  // namespace kb
