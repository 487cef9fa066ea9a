#pragma once
// The preset tree (FormMain.TreeProj): the presets the user can turn into menu entries,
// under their groups, read from the file "PresetTree.TXT" beside the program.
//
// The file is text in the ANSI code page, CR LF line ends, read up to its end or its first
// empty line. A line beginning with a TAB is a preset of the last group above it; any
// other line is a group. The first character of a line is not part of its text. From a
// "//" on, the rest of the line is the line's image key (and the text ends there); a
// "/* ... */" pair disappears from the text with what it encloses.
//   group:  key "Folder_" + its number (groups counted from 0000), image of its key or 1
//   preset: key "File_" + its image key, else "File_" + its number (presets counted from
//           0000 over the whole file); image of its key or 3
// The preset's parent's text and its own text are the group and title that load it.
//
// The tree is kept without a window (the editor's tree widget is a view of it); the other
// tree the window shows is the menu's own (TreeMenu, engine/IeMenu.h).
#include "foundation/TreeModel.h"
#include "foundation/clsTree.h"

namespace kb::FormMain {

// The preset tree: groups and presets.
TreeModel& TreeProj();

// Empties both trees the window shows, the menu tree included (for tests).
void ResetTrees();

// The tree object bound to the preset tree.
clsTree& PresetTreeUtil();

// Adds the file's groups and presets to the preset tree; the tree is not emptied first.
// A line that would break the tree (a preset before any group, a key already taken) adds
// no node.
void LoadPresetTree();

}  // namespace kb::FormMain
