/*
 * Hands out one chooser for the whole process: the editor library's Qt chooser when it gives one,
 * else a NoFolderChooser, unless SetFolderChooser installed another first.
 */
#include "platform/FolderChooser.h"

#include "platform/EditorLibrary.h"

namespace kb {
namespace {
std::shared_ptr<FolderChooserService> g_chooser;
}

FolderChooserService& FolderChooser() {
    if (!g_chooser) {
        g_chooser = editor_library::QtFolderChooser();
        if (!g_chooser) g_chooser = std::make_shared<NoFolderChooser>();
    }
    return *g_chooser;
}

// A null chooser makes the next FolderChooser() call pick one again.
void SetFolderChooser(std::shared_ptr<FolderChooserService> chooser) { g_chooser = std::move(chooser); }

}  // namespace kb
