#pragma once
// The operations that change the menu model a whole entry at a time: emptying it, adding
// an entry made from a preset, a sample entry, a copy or a batch group, removing a node
// with its entries, and numbering the top-level texts. Each keeps Menus and the menu tree
// in step; each but ResetMenuTree ends by telling the window models (NotifyMenuEdited).
// Nothing here touches the menu file or the registry: the next save carries the changes.
//
// A new entry always goes to the end of Menus, wherever its node lands in the tree.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/TreeModel.h"

namespace kb {

// Menus empty, and the menu tree holding only "Root" ("IEメニュー", in launcher mode
// "ランチャメニュー").
void ResetMenuTree();

// Removes every own entry and batch group; "Root" and other programs' entries stay.
void RemoveAllMenus();

// Appends an entry made from the current preset, which the caller has just loaded with
// LoadPreset(group, title). An empty `menuText` takes the preset's standard menu text.
// The node goes last under "Root" or a batch group, and right before an entry or another
// program's entry. Returns the new node; nullptr, with nothing changed, at the entry limit
// (after its message) or for a node that takes no entry.
TreeNode* AddMenuFromPreset(TreeNode* node, const std::u16string& menuText, const std::u16string& group,
                            const std::u16string& title);

// Loads the preset, adds it at `node` with its standard menu text and expands `node`.
// False when no entry was added.
bool AddSampleMenu(TreeNode* node, const std::u16string& group, const std::u16string& title);

// With a node and index -1: removes the node, everything below it and their entries. With
// no node and an index: removes that entry and its node, if it has one. Every other entry
// keeps its data; entries after a removed one move down one place. Another program's node
// leaves the tree only (its context-menu key stays).
void RemoveMenu(TreeNode* node, int16_t index);

// Appends a copy of an entry node's entry, its text followed by "のコピー", placed right
// after it under the same parent. nullptr at the entry limit or for a node that is not an
// entry.
TreeNode* CopyMenu(TreeNode* node);

// Appends an empty batch group with the given text: last under "Root", or right before a
// top-level node. The new node becomes the selected node. nullptr at the entry limit or
// for a node inside a batch group (a group never holds a group).
TreeNode* AddBatchGroup(TreeNode* node, const std::u16string& text);

// Prefixes the texts of the top-level entries and groups with their place in the visual
// order, in as many digits as the last number needs ("00_" to "11_" for twelve), replacing
// an existing number prefix.
void NumberMenus();

// Strips the number prefix from the texts of the top-level entries and groups.
void ClearMenuNumbers();

}  // namespace kb
