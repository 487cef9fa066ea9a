#pragma once
// The program-wide utility objects that start-up creates: the file object and the tree
// object bound to the menu tree. (The window's own are beside its models: the preset
// tree's and the menu grid's.)
#include "foundation/clsFile.h"
#include "foundation/clsTree.h"

namespace kb {

clsFile& FileUtil();
clsTree& MenuTreeUtil();  // bound to the menu tree, with its drag-and-drop rules

// Creates the objects anew (the old ones are dropped) and binds the tree object.
void CreateUtilityObjects();

}  // namespace kb
