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

// Why a right-click runs nothing when its Run line names another entry than the menu file
// gives its number (EntryIdentity): the menu was saved since the browser's menu was made,
// and the number may now be another entry's. Empty when the entry is the one the line names,
// or when the line names none (an earlier build's, whose number alone decides).
std::u16string EntryChangedRefusal(int16_t menuIndex);

// Shows `why`, the refusal of entry `menuIndex`, in a box, and notes in the hand-over folder
// what the click's later members need to know they belong to it: the click (the process
// that runs the script, as one start of it, and the page data), when the box closed and,
// for a Run line of this build, the batch group's script it stands in and its place there;
// for an earlier build's line, what the menu's scripts may start after that entry (read
// before the box, as the browser read the script it runs).
void TellRefusal(const std::u16string& why, int16_t menuIndex);

// Whether request `menuIndex` is a later member of a click refused before: a batch group's
// script starts its members one after another with the same page data. Once one member is
// refused, the others run nothing either, whatever the disk says by then (the editor may
// have saved while the box was up), and say nothing more: one click, one box. A line of
// this build belongs to the refused click when it stands later in the same group's script;
// one at the script's start again begins a click of its own. An earlier build's line
// belongs to it when started right after the box closed, as the number its script starts
// next.
bool ClickRefusedAlready(int16_t menuIndex);

// Whether `name` is that note's, in the hand-over folder (its temporaries are swept with the
// hand-over files').
bool IsRefusalNoteName(std::string_view name);

}  // namespace kb
