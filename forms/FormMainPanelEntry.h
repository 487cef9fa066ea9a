#pragma once
// Between the menu model and the parameter panel: what the panel shows for a node of the
// menu tree, and the write-back of every panel change into the entry it shows.
#include <cstdint>

#include "foundation/TreeModel.h"

namespace kb::FormMain {

// Shows the node in the panel: nothing for "Root" (or no node), the contexts of a batch
// group, a note for another program's entry, else the entry's preset filled with the
// entry's values.
void ShowMenuNode(const TreeNode* node);

// Copies the panel into entry `index` of Menus.
void StoreMenuFromPanel(int16_t index);

// The user cleared row k's use box: an insert position on that row moves to the preset's
// default row when that is used, else to the insert-nowhere option, and the entry takes it
// as the user's choice. An insert position on any other row, used or not, stays.
void MoveInsertPositionOffClearedRow(int k);

// Writes the panel into the entry it shows (a batch group: its contexts only); a preset
// shown from the preset tree is written nowhere.
void ApplyPanelToMenu();

}  // namespace kb::FormMain
