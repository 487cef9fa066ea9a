#pragma once
// The main window's preset tree, kept without a window (the editor's tree widget is a view
// of it); the other tree the window shows is the menu's own (TreeMenu, engine/IeMenu.h).
#include "foundation/TreeModel.h"
#include "foundation/clsTree.h"

namespace kb::FormMain {

// The preset tree: groups and presets.
TreeModel& TreeProj();

// Empties both trees the window shows, the menu tree included (for tests).
void ResetTrees();

}  // namespace kb::FormMain

namespace kb {

// The tree object bound to the preset tree.
clsTree& PresetTreeUtil();

}  // namespace kb
