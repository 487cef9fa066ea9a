#include "engine/MainWindowTrees.h"

namespace kb::FormMain {

TreeModel& TreeMenu() {
    static TreeModel tree;
    return tree;
}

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
