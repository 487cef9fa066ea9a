#pragma once
// The menu model: the array `Menus` of entries, the menu tree, and the lookups over them.
// The tree is the menu's structure, which the window shows (its TreeMenu control is a view
// of it). An entry and its node are joined only by the node key the entry holds in `Key`:
//   "Root"                 level 0, the one node above all others
//   "Context_" + 4 digits  an entry, level 1 (top-level) or 2 (member of a batch group)
//   "Batch_" + 4 digits    a batch group, level 1; its children are its members
//   "Other_" + 4 digits    another program's context-menu entry (browser mode), level 1
// "Context_" and "Batch_" numbers come from one pool, 0000 to 0999, lowest free first.
//
// Every scan of all nodes goes through the tree's node collection, in the order the nodes
// were added.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MenuEntry.h"
#include "foundation/TreeModel.h"

namespace kb {

// The menu entries, 0-based; an entry's index is its identity in the menu file, the
// registry marker, the script's number, "/m" and the hand-over file. It changes when an
// entry before it is removed; the node key is the lasting identity while the editor runs.
extern std::vector<MenuEntry> Menus;

// The menu tree: "Root", the entries, the batch groups with their members and, in browser
// mode, other programs' context-menu entries.
TreeModel& TreeMenu();

// Node images of the menu tree (indexes into the tree's image list).
namespace MenuImage {
constexpr int Root = 1;
constexpr int Entry = 4;
constexpr int EntryOutdated = 5;  // its preset's built-in version is newer than the entry's
constexpr int Batch = 6;
constexpr int Other = 7;
}  // namespace MenuImage

// Limits: top-level nodes in browser mode (other programs' entries included), and entry,
// group and other-program nodes at every level.
constexpr int kTopLevelMenuLimit = 32;
constexpr int kTotalMenuLimit = 1000;

// True when the array has an element at index 0.
bool HasMenus(const std::vector<MenuEntry>& menus);

// Index of the entry whose Key equals `key` (letter case counts); -1 when none.
int16_t FindMenuIndex(const std::u16string& key);

// Index of the batch group whose member slots list entry `index`; -1 when none.
int16_t FindBatchGroup(int16_t index);

// FindBatchGroup of every entry at once, in one pass over the groups' slots.
std::vector<int16_t> FindBatchGroups();

// Number of "Batch_", "Context_" and "Other_" nodes: at level 1 only, or at every level.
int16_t CountMenuNodes(bool topLevelOnly);

// The first top-level node (collection order) whose text another top-level node also
// has; nullptr when none. Texts that differ only in letter case count as the same, as the
// registry compares names: they would name one context-menu key.
TreeNode* FindDuplicateMenu();

// The lowest key number no "Context_" or "Batch_" node holds, as 4 digits; "" when all
// 1000 are taken.
std::u16string GetFreeNodeNumber();

// True when no further entry may be added; with `showMessage` the limit is shown.
bool CheckMenuLimit(bool showMessage);

// Puts the menu model back to its start (for tests): Menus empty, the menu tree empty.
void ResetMenuModel();

}  // namespace kb
