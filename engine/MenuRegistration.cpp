/*
 * Registers the browser-mode menu with the browser: RegisterMenus removes the program's own
 * MenuExt subkeys, then registers each entry whose tree node sits directly under "Root", keyed by
 * its current index, and queues its script into the caller's FileCommit. Scripts no longer written
 * are queued for removal in the same commit. RegistersBeyondTheLimit is checked before this, and
 * RemoveOtherPagesOfTheScriptFolder runs after the commit.
 */
#include "engine/MenuRegistration.h"

#include <filesystem>
#include <set>

#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Script.h"
#include "engine/Utilities.h"
#include "foundation/Common.h"
#include "foundation/RegistryReaders.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/FileCommit.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"

namespace kb {

bool RegistersBeyondTheLimit() {
    if (LauncherMode) return false;
    const TreeModel& tree = TreeMenu();
    // Only indexes from kTotalMenuLimit up are checked, and an entry there counts only when its
    // node's parent is "Root". A batch group's member at such an index does not count.
    for (size_t i = kTotalMenuLimit; i < Menus.size(); ++i) {
        const TreeNode* node = tree.Find(Menus[i].Key);
        if (node && node->Parent() && node->Parent()->Key() == u"Root") return true;
    }
    return false;
}

std::u16string UnregisteredMenusMessage(const StringArray& texts) {
    std::u16string message =
        u"次のメニューは名前が空か「\\」を含むため、IEの右クリックメニューに登録できませんでした。"
        u"次回の起動時にメニューから削除されます。";
    for (const std::u16string& text : texts) message += std::u16string(kCrLf) + u"「" + QuotedName(text) + u"」";
    return message;
}

StringArray RegisterMenus(FileCommit& commit) {
    StringArray unregistered;
    if (LauncherMode) return unregistered;
    // The removal comes before the empty check, so saving an empty menu still clears every old
    // registration.
    DeleteMenuExtByMarker(kMenuExtMarker);
    if (Menus.empty()) return unregistered;

    const TreeModel& tree = TreeMenu();
    std::set<std::filesystem::path> scripts;
    for (size_t i = 0; i < Menus.size(); ++i) {
        const MenuEntry& entry = Menus[i];
        const TreeNode* node = tree.Find(entry.Key);
        // Entries missing from the tree and group members are skipped, so no script is written for
        // them.
        if (!node || !node->Parent() || node->Parent()->Key() != u"Root") continue;
        const auto index = static_cast<int16_t>(i);
        const std::u16string script = MenuScriptPath(index);
        commit.Replace(folders::ToPath(script), ToAnsi(MenuScriptText(index)));
        // The paths written here are what the sweep below keeps; both sides use folders::ToPath so
        // that the paths compare equal.
        scripts.insert(folders::ToPath(script));
        // A refused registration still leaves its script queued in the commit.
        if (!RegisterMenuExt(entry.Text, kMenuExtMarker, script, entry.Context, index, 0))
            unregistered.Append(entry.Text);
    }
    // The scripts of the old menu that the new one does not write again.
    for (const std::u16string& old : FileUtil().GetFileList(DataFolder + u"/Script", u"*.htm")) {
        const std::filesystem::path file = folders::ToPath(old);
        if (IsMenuScriptName(file.filename().native()) && !scripts.count(file)) commit.Remove(file);
    }
    return unregistered;
}

void RemoveOtherPagesOfTheScriptFolder() {
    for (const std::u16string& page : FileUtil().GetFileList(DataFolder + u"/Script", u"*.htm")) {
        const std::filesystem::path file = folders::ToPath(page);
        // The removal goes through RemoveFile directly, not the commit. Only names that
        // IsMenuScriptName rejects are removed.
        if (!IsMenuScriptName(file.filename().native())) RemoveFile(file);
    }
}

}  // namespace kb
