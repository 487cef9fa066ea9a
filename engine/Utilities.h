#pragma once
// The program-wide utility objects that start-up creates: the file object and the tree
// objects bound to the main window's two trees.
#include "foundation/clsFile.h"
#include "foundation/clsTree.h"

namespace kb {

clsFile& FileUtil();
clsTree& PresetTreeUtil();  // bound to the preset tree
clsTree& MenuTreeUtil();    // bound to the menu tree, with its drag-and-drop rules

// Creates the objects anew (the old ones are dropped) and binds the tree objects.
void CreateUtilityObjects();

}  // namespace kb
