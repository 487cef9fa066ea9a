/*
 * Owns the preset tree as a function-local static and resets both trees the window shows;
 * PresetTreeUtil binds its tree object to the preset tree.
 */
#include "engine/MainWindowTrees.h"

#include "engine/IeMenu.h"

namespace kb::FormMain {

TreeModel& TreeProj() {
    static TreeModel tree;
    return tree;
}

void ResetTrees() {
    TreeMenu().Clear();
    TreeProj().Clear();
    for (TreeModel* tree : {&TreeMenu(), &TreeProj()}) {
        tree->SetVisible(true);
        tree->SetBackColor(kSystemWindowBackground);
    }
}

}  // namespace kb::FormMain

namespace kb {

clsTree& PresetTreeUtil() {
    static clsTree tree;
    // A static initializer runs once, so the binding happens on the first call only.
    static const bool bound = (tree.SetObject(&FormMain::TreeProj()), true);
    (void)bound;
    return tree;
}

}  // namespace kb
