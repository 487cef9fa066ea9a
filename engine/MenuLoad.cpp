#include "engine/MenuLoad.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/MenuSession.h"
#include "engine/PresetCheck.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/SaveOnDisk.h"
#include "engine/Utilities.h"
#include "engine/WindowLink.h"
#include "foundation/Common.h"
#include "foundation/RegistryReaders.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

constexpr int kLastChild = static_cast<int>(TreeRelation::Child);
constexpr std::u16string_view kPresetGone = u" プリセットは存在しません(或いは無くなりました)ので、";

// The entries whose preset no longer exists, by preset, in the order the presets were met.
class VanishedPresets {
public:
    void Add(const MenuEntry& entry) {
        const auto [at, added] = indexOf_.try_emplace({entry.Group, entry.Title}, presets_.size());
        if (added) presets_.push_back({u"\"" + QuotedName(entry.Group + u" " + entry.Title) + u"\"", {}});
        presets_[at->second].entries.push_back(entry.Text);
    }
    bool Empty() const { return presets_.empty(); }

    // A line per preset that says what becomes of its entries (`what`), each of them named
    // below it; a long list is cut.
    std::u16string Text(std::u16string_view what) const {
        std::u16string text;
        size_t room = kMostListedNames;
        size_t leftOut = 0;
        for (const Preset& preset : presets_) {
            if (room == 0) {
                leftOut += preset.entries.size();
                continue;
            }
            if (!text.empty()) text += kCrLf;
            text += preset.name + std::u16string(kPresetGone) + std::u16string(what);
            leftOut += ListQuotedNames(text, preset.entries, room);
        }
        return text + LeftOutOfTheList(leftOut);
    }

private:
    struct Preset {
        std::u16string name;                  // as the notice quotes it
        std::vector<std::u16string> entries;  // their names
    };
    std::vector<Preset> presets_;
    std::map<std::pair<std::u16string, std::u16string>, size_t> indexOf_;  // group and title -> presets_
};

// The additions of one load to the menu tree, and the entries it leaves out because their
// preset is gone.
class TreeBuilder {
public:
    static bool HasNode(const std::u16string& key) { return TreeMenu().Find(key) != nullptr; }

    // An entry's node as the last child of `parent`, when its preset still exists.
    void AddEntry(size_t index, const std::u16string& parent, const std::u16string& text) {
        MenuEntry& entry = Menus[index];
        if (!hasPreset_(entry)) {
            vanished_.Add(entry);
            entry.PresetMissing = true;
            return;
        }
        const int image = GetBuiltInPresetVersion(entry.Group, entry.Title) > entry.Version ? MenuImage::EntryOutdated
                                                                                            : MenuImage::Entry;
        MenuTreeUtil().Add(TreeMenu().Find(parent), kLastChild, entry.Key, text, image);
    }

    // An entry the registration lists as an item of the browser's menu: no group takes it.
    void KeepAtTopLevel(size_t index) { topLevel_.insert(index); }

    // A batch group's node under "Root", then its members under it in the order its slots
    // name them: the order a save wrote them in, which is the order they came into the tree
    // (RebuildBatchSlots), so that the next save writes them so again. A group whose key a
    // node carries already (the registry out of step with the file) is skipped, so no key
    // ever names two nodes.
    void AddGroup(size_t index, const std::u16string& text) {
        if (HasNode(Menus[index].Key)) return;
        const MenuEntry& group = Menus[index];
        const std::u16string& key = group.Key;
        if (!MenuTreeUtil().Add(Root(), kLastChild, key, text, MenuImage::Batch)) return;
        if (owners_.size() != Menus.size()) {
            owners_ = FindBatchGroups();
            // The first entry with a key is the one a slot names (FindMenuIndex).
            for (size_t i = 0; i < Menus.size(); ++i) indexOf_.emplace(Menus[i].Key, i);
        }
        std::u16string memberKey;
        for (int k = 0; k < kParameterSlots; ++k) {
            if (!group.FlagUse[k]) continue;
            const auto found = indexOf_.find(memberKey.assign(u"Context_").append(group.Parameter[k]));
            if (found == indexOf_.end()) continue;
            const size_t i = found->second;
            // A member named by two groups is the first group's; one named twice comes once.
            if (i == index || owners_[i] != static_cast<int16_t>(index) || topLevel_.count(i)) continue;
            if (HasNode(Menus[i].Key)) continue;
            AddEntry(i, key, Menus[i].Text);
        }
    }

    // A top-level entry, unless a node carries its key already.
    void AddTopLevel(size_t index, const std::u16string& text) {
        if (!HasNode(Menus[index].Key)) AddEntry(index, u"Root", text);
    }

    void AddOther(size_t position, const std::u16string& name) {
        MenuTreeUtil().Add(Root(), kLastChild, u"Other_" + PadLeftFixed(static_cast<int64_t>(position), u"0", 4), name,
                           MenuImage::Other);
    }

    static TreeNode* Root() { return TreeMenu().Find(u"Root"); }
    const VanishedPresets& Vanished() const { return vanished_; }

private:
    PresetCheck hasPreset_;
    VanishedPresets vanished_;
    std::unordered_set<size_t> topLevel_;
    std::vector<int16_t> owners_;                              // FindBatchGroup of every entry, taken once per build
    std::unordered_map<std::u16string_view, size_t> indexOf_;  // the first entry of each key
};

// Browser mode: the registry's subkeys decide which own entries exist and the top-level order.
void AddRegisteredEntries(TreeBuilder& builder) {
    const StringArray names = GetMenuExtNames();
    // Each subkey's position in the listing, and the entry its marker names; none for another
    // program's entry, and for a marker that names no entry (a file from elsewhere), which is
    // left as it is.
    std::vector<std::pair<int32_t, std::optional<size_t>>> listed;
    for (int32_t p = 0; p < names.Count(); ++p) {
        bool failed = false;
        const int32_t marker = RegReadDword(HKEY_CURRENT_USER, MenuExtSubkey(names[p]), kMenuExtMarker, failed);
        if (!failed && Menus.empty()) continue;  // own entries of a menu file that is gone
        if (failed || marker < 0 || static_cast<size_t>(marker) >= Menus.size())
            listed.emplace_back(p, std::nullopt);
        else
            listed.emplace_back(p, static_cast<size_t>(marker));
    }
    // An entry registered as an item of the browser's menu stays one, whichever subkey the
    // listing names first: a group's slot that names it too is what a save would write
    // otherwise (BatchSlotsWrittenOtherwise), so the file is kept aside and the user told.
    for (const auto& [position, index] : listed)
        if (index && Menus[*index].Style != u"BAT") builder.KeepAtTopLevel(*index);
    for (const auto& [position, index] : listed) {
        // The node shows the entry's name in the menu file, which the save stores and
        // registers, even where a hand-edited file names it otherwise than the registration.
        if (!index)
            builder.AddOther(static_cast<size_t>(position), names[position]);
        else if (Menus[*index].Style == u"BAT")
            builder.AddGroup(*index, Menus[*index].Text);
        else
            builder.AddTopLevel(*index, Menus[*index].Text);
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

// Whether a batch group that stays in Menus holds slots that a save, which rebuilds them
// from the group's members in the tree (RebuildBatchSlots), would not write back: the slots
// are compared as the members they name, in any order (the load adds a group's members in
// the order of its slots, but a save writes them from the first slot on). A slot naming an
// entry whose preset is gone (`vanished`: their keys) is left to the notice that names the
// preset; a slot naming an entry that is not the group's member in the tree (none, or one
// another group or the top level took), a member named twice, and a parameter in a slot
// whose FLAG USE is not True are a save's to drop.
bool BatchSlotsWrittenOtherwise(const std::unordered_set<std::u16string>& vanished) {
    std::vector<std::u16string> held, written;
    for (const MenuEntry& entry : Menus) {
        if (entry.Style != u"BAT") continue;
        held.clear();
        for (int k = 0; k < kParameterSlots; ++k) {
            if (!entry.FlagUse[k]) {
                if (!entry.Parameter[k].empty()) return true;
            } else if (!vanished.count(u"Context_" + entry.Parameter[k])) {
                held.push_back(entry.Parameter[k]);
            }
        }
        MenuEntry rebuilt = entry;
        RebuildBatchSlots(rebuilt);
        written.clear();
        for (int k = 0; k < kParameterSlots; ++k)
            if (rebuilt.FlagUse[k]) written.push_back(std::move(rebuilt.Parameter[k]));
        std::sort(held.begin(), held.end());
        std::sort(written.begin(), written.end());
        if (held != written) return true;
    }
    return false;
}

// The box's first line for a file with parts the program could not read, copied aside to
// `copy` (or not: `asideError` says why).
std::u16string DamagedFileText(const std::u16string& file, const fs::path& copy, const std::error_code& asideError) {
    std::u16string text = u"ファイル " + file + u" に読めない部分があります。";
    if (!asideError) return text + KeptAsideText(copy);
    return text + std::u16string(kCrLf) + CopyAsideFailedText(folders::ToPath(file), asideError);
}

// A menu file a text editor has saved as UTF-8: its names read as other characters, so its
// presets are not found. Said where the load tells of the file, once per box.
std::u16string WrittenInUtf8Text(const std::u16string& menuFile, const MenuFileCheck& check) {
    if (!check.writtenInUtf8) return {};
    return std::u16string(kCrLf) + u"ファイル " + menuFile +
           u" は UTF-8 で保存されているようです。メニューファイルは Shift_JIS (CP932) "
           u"で読み書きします。テキストエディタで Shift_JIS として保存し直してください。" +
           std::u16string(kCrLf);
}

// A registry file that lists its keys whole but holds lines no rewrite keeps (a note, a line
// before its heading): the registration still says which entries there are, and the file
// is kept aside before a save replaces it.
void TellRegistryLinesLeftOut() {
    const registry::UserFileState file = registry::UserFile();
    if (!file.leftOut) return;
    fs::path copy;
    const std::error_code aside = registry::SetDamagedUserFileAside(&copy);
    MsgBox(DamagedFileText(folders::FromPath(file.file), copy, aside), MsgButtons::OK, MsgIcon::Exclamation);
}

// What a load has dropped from the menu.
struct DroppedEntries {
    // The notice about presets that no longer exist: a line per preset, and the entries
    // removed named below it. Empty when none.
    std::u16string vanishedPresets;
    // Browser mode: the texts, in index order, of the entries that neither a registration
    // nor the group of a registered entry lists.
    std::vector<std::u16string> unlisted;
};

// In browser mode, whether the registry file can say which of the program's entries exist:
// false when it is missing, is there but could not be read, or is damaged, and while the
// registration may be out of step with the menu file (a save unfinished on the disk, the mark
// of a start that could not finish one whole: until a save writes it again). The load then
// builds the top level from the menu file instead of dropping entries, and says so.
bool RegistryCanListEntries() {
    const registry::UserFileState file = registry::UserFile();
    return file.readError == 0 && !file.damaged && !file.missing && RegistrationOutOfStep() == OutOfStep::No;
}

// Tells the user why the registry file could not list the entries; a damaged one is copied
// aside first, one that cannot be read is protected from every later save.
void TellRegistryProblem() {
    MenuSession& state = Session();
    const registry::UserFileState file = registry::UserFile();
    const std::u16string path = folders::FromPath(file.file);
    std::u16string text;
    if (file.readError != 0) {
        state.refusal = UnreadableRefusal(path);
        text = u"ファイル " + path + u" を読み込めません。(" + Reason(file.readError) + u")" + std::u16string(kCrLf) +
               u"このファイルを上書きしないよう、今回はメニューを保存しません。" + std::u16string(kCrLf) +
               std::u16string(kBuiltFromTheMenuFile);
    } else if (file.damaged) {
        // What the copy's lines held may list entries this reading did not: the menu file
        // decides for the rest of this run too.
        state.registrationOutOfStep = true;
        fs::path copy;
        const std::error_code aside = registry::SetDamagedUserFileAside(&copy);
        text = DamagedFileText(path, copy, aside) + std::u16string(kCrLf) + std::u16string(kBuiltFromTheMenuFile);
    } else if (file.missing) {
        if (Menus.empty()) return;  // nothing to list: a first start
        text = u"ファイル " + path + u" がありません。" + std::u16string(kCrLf) +
               std::u16string(kBuiltFromTheMenuFile) + std::u16string(kRegisteredAgain);
    } else {
        // Out of step with the menu file since a start that could not finish a save whole.
        if (state.toldOutOfStep) return;
        text =
            u"前回のメニューの保存が最後まで終わらなかったため、右クリックメニューの登録がメニューファイルと"
            u"合っていません。" +
            MenuFileDecidesText();
    }
    state.toldOutOfStep = true;
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// After the editor's full load has read `menuFile`: a file that is there but could not be
// read is told in a box and protected from every later save; one holding something the
// load left out is copied aside (KeepCopyAside, AtomicFile.h) and told, or, when no copy
// can be made, protected too.
void TellMenuFileProblem(const std::u16string& menuFile, const MenuFileCheck& check) {
    if (check.error == ENOENT || (check.error == 0 && !check.leftOut)) return;
    if (check.error == 0) {
        // Something the reader could not take: the menu loads what it could, and its save may
        // replace the file once a copy of it is kept.
        TellWithTheMenuFileAside(
            menuFile, check.bytes,
            u"ファイル " + menuFile + u" に読めない部分があります。" + WrittenInUtf8Text(menuFile, check),
            check.entries == 0 ? u"メニューは空として読み込みました。" : u"読めた項目だけを読み込みました。");
        return;
    }
    Session().refusal = UnreadableRefusal(menuFile);
    MsgBox(u"ファイル " + menuFile + u" を読み込めません。(" + Reason(check.error) + u")" + std::u16string(kCrLf) +
               u"このファイルと右クリックメニューの登録を上書きしないよう、今回はメニューを保存しません。",
           MsgButtons::OK, MsgIcon::Critical);
}

// After the editor's full load has dropped entries: the menu file is copied aside (once for
// every box of the load) and the notice about presets that are gone, then the entries no
// registration lists, are told in a box each that names the copy; when no copy can be made,
// no save of this run writes over the file.
void TellDroppedEntries(const std::u16string& menuFile, const MenuFileCheck& check, const DroppedEntries& dropped) {
    // Entries whose preset is gone: the notice, then where the file they came from is kept.
    if (!dropped.vanishedPresets.empty())
        TellWithTheMenuFileAside(menuFile, check.bytes,
                                 dropped.vanishedPresets + std::u16string(kCrLf) + WrittenInUtf8Text(menuFile, check));
    if (dropped.unlisted.empty()) return;
    // A long list is cut: the copy aside holds them all.
    std::u16string text =
        u"次の項目は、右クリックメニューへの登録がなく、登録された項目のグループにも入っていないため、"
        u"メニューから外しました。";
    size_t room = kMostListedNames;
    text += LeftOutOfTheList(ListQuotedNames(text, dropped.unlisted, room));
    TellWithTheMenuFileAside(menuFile, check.bytes, text + std::u16string(kCrLf));
}

// Builds the menu tree from what LoadMenus has read of `menuFile` into Menus (the tree
// holding only "Root"): the nodes of the own and other programs' entries (a batch group's
// members in the order of its slots, the order a save wrote them in), entries whose
// preset no longer exists removed, and in browser mode an entry that neither a
// registration nor the group of a registered entry lists removed too; then the window models
// are told (NotifyMenuLoaded), and TellDroppedEntries keeps the file aside and names what
// went. What the file holds that the load left out is told too
// (TellMenuFileProblem with `check`), once the tree is complete: a batch group whose slots a
// save would not write back as they are, rebuilt from its members in the tree, counts with
// it. Every box comes in this order: the registry file's (TellRegistryProblem), the menu
// file's, the notice, the entries dropped.
void LoadMenuTree(const std::u16string& menuFile, MenuFileCheck check) {
    const bool registryListsEntries = LauncherMode || RegistryCanListEntries();
    if (!registryListsEntries) TellRegistryProblem();
    if (!LauncherMode) TellRegistryLinesLeftOut();
    TreeBuilder builder;
    BuildMenuTree(builder, registryListsEntries);
    if (TreeNode* root = builder.Root()) root->SetExpanded(true);

    const TreeModel& tree = TreeMenu();
    std::unordered_set<std::u16string> vanished;
    for (const MenuEntry& entry : Menus)
        if (entry.PresetMissing) vanished.insert(entry.Key);
    DroppedEntries dropped;
    if (!builder.Vanished().Empty()) dropped.vanishedPresets = builder.Vanished().Text(u"次の項目を削除しました。");
    if (!LauncherMode) {
        // Those whose preset is gone have the notice.
        for (const MenuEntry& entry : Menus)
            if (!entry.PresetMissing && !tree.Find(entry.Key)) dropped.unlisted.push_back(entry.Text);
        for (size_t i = Menus.size(); i-- > 0;)
            if (i < Menus.size() && !tree.Find(Menus[i].Key)) RemoveMenu(nullptr, static_cast<int16_t>(i));
    }
    for (size_t i = Menus.size(); i-- > 0;)
        if (i < Menus.size() && Menus[i].PresetMissing) RemoveMenu(nullptr, static_cast<int16_t>(i));

    NotifyMenuLoaded();
    // What the file holds that a save would write otherwise is told once the tree a save
    // rebuilds the batch groups from is complete.
    check.leftOut = check.leftOut || BatchSlotsWrittenOtherwise(vanished);
    TellMenuFileProblem(menuFile, check);
    TellDroppedEntries(menuFile, check, dropped);
}

}  // namespace

bool ShowVanishedPresetNotice(int16_t menuIndex) {
    if (menuIndex < 0 || static_cast<size_t>(menuIndex) >= Menus.size()) return true;
    const MenuEntry& clicked = Menus[static_cast<size_t>(menuIndex)];
    PresetCheck hasPreset;
    VanishedPresets vanished;
    if (clicked.Style != u"BAT") {
        if (!hasPreset(clicked)) vanished.Add(clicked);
    } else {
        for (int k = 0; k < kParameterSlots; ++k) {
            if (!clicked.FlagUse[k]) continue;
            const int16_t member = FindMenuIndex(u"Context_" + clicked.Parameter[k]);
            if (member >= 0 && member != menuIndex && !hasPreset(Menus[static_cast<size_t>(member)]))
                vanished.Add(Menus[static_cast<size_t>(member)]);
        }
    }
    if (vanished.Empty()) return true;
    MsgBox(vanished.Text(u"次の項目は実行しません。") + std::u16string(kCrLf) +
               u"次にエディタを開いたときに、メニューから削除されます。",
           MsgButtons::OK, MsgIcon::Exclamation);
    return clicked.Style == u"BAT";
}

void LoadMenus(const std::u16string& fileName, int16_t mode) {
    // The full load starts from an empty menu and a tree holding only "Root".
    if (mode == 0) ResetMenuTree();
    const std::u16string file = fileName.empty() ? MenuFileName() : fileName;
    MenuFileCheck check = ReadMenuFileChecked(file);
    if (mode == 0) LoadMenuTree(file, std::move(check));
}

}  // namespace kb
