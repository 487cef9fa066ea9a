#pragma once
// The program-wide utility objects that start-up creates: the file object, the tree
// objects bound to the main window's two trees and the grid object bound to the developer
// window's menu grid.
#include "foundation/clsFile.h"
#include "foundation/clsGrid.h"
#include "foundation/clsTree.h"

namespace kb {

clsFile& FileUtil();
clsTree& PresetTreeUtil();  // bound to the preset tree
clsTree& MenuTreeUtil();    // bound to the menu tree, with its drag-and-drop rules
clsGrid& MenuGridUtil();    // bound to the menu grid

// Creates the objects anew (the old ones are dropped) and binds the tree and grid objects.
void CreateUtilityObjects();

}  // namespace kb
