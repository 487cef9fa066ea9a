/*
 * Keeps the file object and the menu-tree object together in one block, created by start-up or
 * else by the first FileUtil or MenuTreeUtil call.
 */
#include "engine/Utilities.h"

#include <memory>

#include "engine/IeMenu.h"

namespace kb {
namespace {

struct Objects {
    clsFile file;
    clsTree menuTree;
};

std::unique_ptr<Objects> g_objects;

Objects& Get() {
    if (!g_objects) CreateUtilityObjects();
    return *g_objects;
}

}  // namespace

void CreateUtilityObjects() {
    // Replacing the block destroys the previous objects, so references taken from the accessors
    // before this call no longer refer to live objects.
    g_objects = std::make_unique<Objects>();
    g_objects->menuTree.SetObject(&TreeMenu());
}

clsFile& FileUtil() { return Get().file; }
clsTree& MenuTreeUtil() { return Get().menuTree; }

}  // namespace kb
