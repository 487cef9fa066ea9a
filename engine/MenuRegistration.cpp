#include "engine/MenuRegistration.h"

#include <deque>
#include <filesystem>
#include <set>
#include <unordered_set>

#include "catalogue/Presets.h"
#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuSave.h"
#include "engine/PresetRecovery.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Script.h"
#include "engine/Utilities.h"
#include "engine/WindowLink.h"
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
namespace {

constexpr int kLastChild = static_cast<int>(TreeRelation::Child);
constexpr std::u16string_view kVanishedPreset = u" プリセットは存在しません(或いは無くなりました)ので、削除しました。";
constexpr std::u16string_view kCrLf = u"\r\n";

// Whether an entry's preset still exists. The entries of a menu mostly come from a few
// presets: the last answer is kept.
class PresetCheck {
public:
    bool operator()(const MenuEntry& entry) {
        if (!last_ || last_->Group != entry.Group || last_->Title != entry.Title)
            found_ = HasBuiltInPreset(entry.Group, entry.Title);
        last_ = &entry;
        return found_;
    }

private:
    const MenuEntry* last_ = nullptr;
    bool found_ = false;
};

// The additions of one load to the menu tree, and the notice it gathers. A request walks
// the same way for the notice alone: it keeps the keys the tree would hold instead of
// nodes, and asks the catalogue's index instead of building each sheet.
class TreeBuilder {
public:
    explicit TreeBuilder(bool withNodes) : withNodes_(withNodes) {}

    bool HasNode(const std::u16string& key) const {
        if (withNodes_) return TreeMenu().Find(key) != nullptr;
        return !key.empty() && keys_.count(key);
    }

    // An entry's node as the last child of `parent`, when its preset still exists.
    void AddEntry(size_t index, const std::u16string& parent, const std::u16string& text) {
        MenuEntry& entry = Menus[index];
        if (!hasPreset_(entry)) {
            ArrayFindOrAppend(notice_, u"\"" + entry.Group + u" " + entry.Title + u"\"" + std::u16string(kVanishedPreset));
            entry.PresetMissing = true;
            return;
        }
        if (!withNodes_) {
            Add(std::u16string_view(entry.Key));
            return;
        }
        const int image = GetBuiltInPresetVersion(entry.Group, entry.Title) > entry.Version ? MenuImage::EntryOutdated
                                                                                            : MenuImage::Entry;
        MenuTreeUtil().Add(TreeMenu().Find(parent), kLastChild, entry.Key, text, image);
    }

    // A batch group's node under "Root", then its members under it in index order. A group
    // whose key a node carries already (the registry out of step with the file) is skipped,
    // so no key ever names two nodes.
    void AddGroup(size_t index, const std::u16string& text) {
        if (HasNode(Menus[index].Key)) return;
        const std::u16string& key = Menus[index].Key;
        if (withNodes_ ? !MenuTreeUtil().Add(Root(), kLastChild, key, text, MenuImage::Batch) : !Add(key)) return;
        if (owners_.size() != Menus.size()) owners_ = FindBatchGroups();
        for (size_t i = 0; i < Menus.size(); ++i) {
            if (i == index || owners_[i] != static_cast<int16_t>(index)) continue;
            if (HasNode(Menus[i].Key)) continue;
            AddEntry(i, key, Menus[i].Text);
        }
    }

    // A top-level entry, unless a node carries its key already.
    void AddTopLevel(size_t index, const std::u16string& text) {
        if (!HasNode(Menus[index].Key)) AddEntry(index, u"Root", text);
    }

    void AddOther(size_t position, const std::u16string& name) {
        std::u16string key = u"Other_" + PadLeftFixed(static_cast<int64_t>(position), u"0", 4);
        if (withNodes_)
            MenuTreeUtil().Add(Root(), kLastChild, key, name, MenuImage::Other);
        else
            Add(std::move(key));
    }

    TreeNode* Root() const { return TreeMenu().Find(u"Root"); }
    const StringArray& Notice() const { return notice_; }

private:
    // As the tree takes a node: a key it holds already is refused; an empty one never is.
    // The keys are the entries' own (Menus stays as it is during a build) or kept here.
    bool Add(std::u16string_view key) {
        if (key.empty()) return true;
        return keys_.insert(key).second;
    }
    bool Add(std::u16string&& key) { return Add(std::u16string_view(ownKeys_.emplace_back(std::move(key)))); }

    bool withNodes_;
    std::deque<std::u16string> ownKeys_;
    std::unordered_set<std::u16string_view> keys_{u"Root"};
    PresetCheck hasPreset_;
    StringArray notice_;
    std::vector<int16_t> owners_;  // FindBatchGroup of every entry, taken once per build
};

void ShowNotice(const TreeBuilder& builder) {
    if (!builder.Notice().HasElements()) return;
    std::u16string notice;
    for (const std::u16string& line : builder.Notice()) ListAppend(notice, line, kCrLf);
    MsgBox(notice, MsgButtons::OK, MsgIcon::Exclamation);
}

// Browser mode: the registry's subkeys decide which own entries exist and the top-level order.
void AddRegisteredEntries(TreeBuilder& builder) {
    const StringArray names = GetMenuExtNames();
    for (int32_t p = 0; p < names.Count(); ++p) {
        const std::u16string& name = names[p];
        bool failed = false;
        const int32_t marker = RegReadDword(HKEY_CURRENT_USER, MenuExtSubkey(name), kMenuExtMarker, failed);
        if (!failed && Menus.empty()) continue;  // own entries of a menu file that is gone
        // A marker that names no entry (a file from elsewhere) is left as it is, like
        // another program's entry.
        if (failed || marker < 0 || static_cast<size_t>(marker) >= Menus.size()) {
            builder.AddOther(static_cast<size_t>(p), name);
            continue;
        }
        const auto index = static_cast<size_t>(marker);
        if (Menus[index].Style == u"BAT")
            builder.AddGroup(index, name);
        else
            builder.AddTopLevel(index, name);
    }
}

// Launcher mode: Menus in index order; members wait for their group.
void AddLauncherEntries(TreeBuilder& builder) {
    for (size_t m = 0; m < Menus.size(); ++m) {
        if (Menus[m].Style == u"BAT")
            builder.AddGroup(m, Menus[m].Text);
        else if (FindBatchGroup(static_cast<int16_t>(m)) == -1)
            builder.AddTopLevel(m, Menus[m].Text);
    }
}

// Browser mode with a registry file that cannot say which entries exist: every entry of
// the menu file as launcher mode places it, then the other programs' entries the file
// still shows.
void AddEntriesOfTheMenuFile(TreeBuilder& builder) {
    AddLauncherEntries(builder);
    const StringArray names = GetMenuExtNames();
    for (int32_t p = 0; p < names.Count(); ++p) {
        bool failed = false;
        RegReadDword(HKEY_CURRENT_USER, MenuExtSubkey(names[p]), kMenuExtMarker, failed);
        if (failed) builder.AddOther(static_cast<size_t>(p), names[p]);
    }
}

// The entries the tree shows, in the order the tree takes them.
void BuildMenuTree(TreeBuilder& builder, bool registryListsEntries) {
    if (LauncherMode)
        AddLauncherEntries(builder);
    else if (registryListsEntries)
        AddRegisteredEntries(builder);
    else
        AddEntriesOfTheMenuFile(builder);
}

}  // namespace

bool MenuMayHoldVanishedPresets() {
    PresetCheck hasPreset;
    for (const MenuEntry& entry : Menus) {
        // A batch group's own preset is looked up only when it is some group's member,
        // which carries a "Context_" key.
        if (entry.Style == u"BAT" && !entry.Key.starts_with(u"Context_")) continue;
        if (!hasPreset(entry)) return true;
    }
    return false;
}

void ShowVanishedPresetNotice() {
    if (!MenuMayHoldVanishedPresets()) return;
    TreeBuilder builder(false);
    BuildMenuTree(builder, LauncherMode || RegistryCanListEntries());
    ShowNotice(builder);
}

std::vector<std::u16string> LoadMenuTree() {
    const bool registryListsEntries = LauncherMode || RegistryCanListEntries();
    if (!registryListsEntries) TellRegistryProblem();
    TreeBuilder builder(true);
    BuildMenuTree(builder, registryListsEntries);
    if (TreeNode* root = builder.Root()) root->SetExpanded(true);

    const TreeModel& tree = TreeMenu();
    std::vector<std::u16string> unlisted;
    if (!LauncherMode) {
        // Those whose preset is gone have the notice.
        for (const MenuEntry& entry : Menus)
            if (!entry.PresetMissing && !tree.Find(entry.Key)) unlisted.push_back(entry.Text);
        for (size_t i = Menus.size(); i-- > 0;)
            if (i < Menus.size() && !tree.Find(Menus[i].Key)) RemoveMenu(nullptr, static_cast<int16_t>(i));
    }
    for (size_t i = Menus.size(); i-- > 0;)
        if (i < Menus.size() && Menus[i].PresetMissing) RemoveMenu(nullptr, static_cast<int16_t>(i));

    NotifyMenuLoaded();
    ShowNotice(builder);
    return unlisted;
}

bool RegistersBeyondTheLimit() {
    if (LauncherMode) return false;
    const TreeModel& tree = TreeMenu();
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
    for (const std::u16string& text : texts) message += std::u16string(kCrLf) + u"「" + text + u"」";
    return message;
}

StringArray RegisterMenus(FileCommit& commit) {
    StringArray unregistered;
    if (LauncherMode) return unregistered;
    DeleteMenuExtByMarker(kMenuExtMarker);
    if (Menus.empty()) return unregistered;

    const TreeModel& tree = TreeMenu();
    std::set<std::filesystem::path> scripts;
    for (size_t i = 0; i < Menus.size(); ++i) {
        const MenuEntry& entry = Menus[i];
        const TreeNode* node = tree.Find(entry.Key);
        if (!node || !node->Parent() || node->Parent()->Key() != u"Root") continue;
        const auto index = static_cast<int16_t>(i);
        const std::u16string script = MenuScriptPath(index);
        commit.Replace(folders::ToPath(script), ToAnsi(MenuScriptText(index)));
        scripts.insert(folders::ToPath(script));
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
        if (!IsMenuScriptName(file.filename().native())) RemoveFile(file);
    }
}

}  // namespace kb
