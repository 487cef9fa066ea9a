#include "engine/Utilities.h"

#include <memory>

#include "engine/MainWindowTrees.h"
#include "engine/MenuGrid.h"

namespace kb {
namespace {

struct Objects {
    clsFile file;
    clsTree presetTree;
    clsTree menuTree;
    clsGrid menuGrid;
};

std::unique_ptr<Objects> g_objects;

Objects& Get() {
    if (!g_objects) CreateUtilityObjects();
    return *g_objects;
}

}  // namespace

void CreateUtilityObjects() {
    g_objects = std::make_unique<Objects>();
    g_objects->presetTree.SetObject(&FormMain::TreeProj());
    g_objects->menuTree.SetObject(&FormMain::TreeMenu());
    g_objects->menuGrid.SetObject(&FormDebug::GridMenu());
}

clsFile& FileUtil() { return Get().file; }
clsTree& PresetTreeUtil() { return Get().presetTree; }
clsTree& MenuTreeUtil() { return Get().menuTree; }
clsGrid& MenuGridUtil() { return Get().menuGrid; }

}  // namespace kb
