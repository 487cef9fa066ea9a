#include "engine/IeMenuEdit.h"

#include <optional>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Utilities.h"
#include "engine/WindowLink.h"
#include "foundation/BrowserFolders.h"
#include "foundation/Common.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb {
namespace {

bool IsOwnNode(const TreeNode* node) {
    return node->Key().starts_with(u"Batch_") || node->Key().starts_with(u"Context_");
}

// Where a new node goes relative to `node`, by its key; nothing for a node that takes no
// entry there.
std::optional<TreeRelation> PlacementFor(const TreeNode* node) {
    if (!node || !TreeMenu().Contains(node)) return std::nullopt;
    const std::u16string& key = node->Key();
    if (key == u"Root" || key.starts_with(u"Batch_")) return TreeRelation::Child;
    if (key.starts_with(u"Context_") || key.starts_with(u"Other_")) return TreeRelation::Previous;
    return std::nullopt;
}

// Appends the entry to Menus and its node to the tree; undoes the append when the node
// cannot be added, so the two halves stay in step.
TreeNode* AppendWithNode(MenuEntry entry, TreeNode* relative, TreeRelation relation, int image) {
    Menus.push_back(std::move(entry));
    const MenuEntry& added = Menus.back();
    TreeNode* node = MenuTreeUtil().Add(relative, static_cast<int>(relation), added.Key, added.Text, image);
    if (!node) Menus.pop_back();
    return node;
}

// A preset parameter's default that names a browser or a program becomes its program
// file. The browser's folder comes from its install record; one that is not installed
// leaves the bare file name after the separator.
struct ProgramDefault {
    std::u16string_view name;
    std::u16string_view browserCode;
    std::u16string_view windowsFile;
};
constexpr ProgramDefault kProgramDefaults[] = {
    {u"InternetExplorer", u"IE", u"iexplore.exe"}, {u"Firefox", u"FF", u"firefox.exe"},
    {u"Opera", u"OP", u"launcher.exe"},           {u"GoogleChrome", u"GC", u"chrome.exe"},
    {u"Vivaldi", u"VV", u"vivaldi.exe"},           {u"Lunascape", u"LS", u"Luna.exe"},
    {u"Glintvoyage", u"GV", u"Glintvoyage.exe"},   {u"Parcelwren", u"PCW", u"Parcelwren.exe"},
    {u"Bidlantern", u"BLN", u"Bidlantern.exe"},    {u"Sorrelgate", u"SG", u"Sorrelgate.exe"},
};

std::u16string ParameterFromDefault(const std::u16string& value) {
    // The program's own executable, under the name the menu scripts start it by.
    if (value == u"Kestrelbay") {
        const char* file = IsDeveloperEdition() ? "KestrelbayVestrum.exe" : "Kesbay.exe";
        return folders::FromPath(app::ProgramFolder() / file);
    }
    for (const ProgramDefault& program : kProgramDefaults) {
        if (value == program.name) return GetBrowserExePath(program.browserCode, program.windowsFile);
    }
    return value;
}

// The entry the current preset makes.
MenuEntry EntryFromCurrentPreset(const std::u16string& menuText, const std::u16string& group,
                                 const std::u16string& title) {
    MenuEntry entry;
    entry.Text = menuText.empty() ? CurrentPreset.StandardMenuText : menuText;
    entry.Group = group;
    entry.Title = title;
    entry.Version = CurrentPreset.PresetVersion;
    entry.Key = u"Context_" + GetFreeNodeNumber();
    const int32_t count = std::min<int32_t>(CurrentPreset.ParamName.Count(), kParameterSlots);
    for (int32_t k = 0; k < count; ++k) {
        if (k < CurrentPreset.ParamDefault.Count())
            entry.Parameter[k] = ParameterFromDefault(CurrentPreset.ParamDefault[k]);
        if (k < CurrentPreset.ParamInitialUse.Count()) entry.FlagUse[k] = CurrentPreset.ParamInitialUse[k];
    }
    entry.InsertPosition = CurrentPreset.DefaultInsertPosition;
    entry.Context = static_cast<int16_t>(CurrentPreset.DefaultContext);
    if (!CurrentPreset.UrlHeader.empty() && (WildcardMatch(CurrentPreset.UrlHeader, u"kestrelbay://*") || LauncherMode))
        entry.OpenMode = OpenMode::InternetExplorer;
    else
        entry.OpenMode = OpenMode::NewWindow;
    entry.Style =
        CurrentPreset.ParamAttribute.Count() > 0 && CurrentPreset.ParamAttribute[0] == u"FileExe" ? u"EXE" : u"URL";
    return entry;
}

bool IsDecimalRun(std::u16string_view text) {
    if (text.empty()) return false;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

std::u16string StripNumberPrefix(const std::u16string& text) {
    const auto mark = text.find(u'_');
    if (mark == std::u16string::npos || !IsDecimalRun(std::u16string_view(text).substr(0, mark))) return text;
    return text.substr(mark + 1);
}

// A top-level text must name a context-menu key: an empty one or one holding "\" would be
// dropped at the next start, so such a new text leaves the old one in place.
bool IsRegistrableText(const std::u16string& text) {
    return !text.empty() && text.find(u'\\') == std::u16string::npos;
}

void SetMenuText(TreeNode* node, const std::u16string& text) {
    if (!IsRegistrableText(text)) return;
    node->SetText(text);
    const int16_t index = FindMenuIndex(node->Key());
    if (index >= 0) Menus[index].Text = text;
}

// The own nodes directly under "Root", in visual order.
std::vector<TreeNode*> OwnTopLevelNodes() {
    std::vector<TreeNode*> nodes;
    if (TreeNode* root = TreeMenu().Find(u"Root")) {
        for (TreeNode* child : root->Children()) {
            if (IsOwnNode(child)) nodes.push_back(child);
        }
    }
    return nodes;
}

}  // namespace

void ResetMenuTree() {
    Menus.clear();
    TreeMenu().Clear();
    MenuTreeUtil().Add(nullptr, static_cast<int>(TreeRelation::Last), u"Root",
                       LauncherMode ? u"ランチャメニュー" : u"IEメニュー", MenuImage::Root);
}

void RemoveAllMenus() {
    const TreeModel& tree = TreeMenu();
    for (;;) {
        TreeNode* own = nullptr;
        for (TreeNode* node : tree.Nodes()) {
            if (IsOwnNode(node)) {
                own = node;
                break;
            }
        }
        if (!own) break;
        RemoveMenu(own, -1);
    }
    NotifyMenuEdited();
}

TreeNode* AddMenuFromPreset(TreeNode* node, const std::u16string& menuText, const std::u16string& group,
                            const std::u16string& title) {
    if (CheckMenuLimit(true)) return nullptr;
    const auto relation = PlacementFor(node);
    if (!relation) return nullptr;
    TreeNode* added = AppendWithNode(EntryFromCurrentPreset(menuText, group, title), node, *relation,
                                     MenuImage::Entry);
    NotifyMenuEdited();
    return added;
}

bool AddSampleMenu(TreeNode* node, const std::u16string& group, const std::u16string& title) {
    LoadPreset(group, title);
    if (!AddMenuFromPreset(node, u"", group, title)) return false;
    node->SetExpanded(true);
    return true;
}

void RemoveMenu(TreeNode* node, int16_t index) {
    TreeModel& tree = TreeMenu();
    std::u16string entryKey;
    if (index == -1) {
        if (!tree.Contains(node)) return;
        if (FindMenuIndex(node->Key()) >= 0) entryKey = node->Key();
    } else {
        if (index < 0 || static_cast<std::size_t>(index) >= Menus.size()) return;
        entryKey = Menus[index].Key;
        const int number = MenuTreeUtil().GetNodeNumber(entryKey);
        node = number > 0 ? tree.Nodes()[number - 1] : nullptr;
    }
    if (node) {
        // A batch group's members go, with their entries, before the group.
        while (TreeNode* child = node->FirstChild()) RemoveMenu(child, -1);
        tree.Remove(node);
    }
    // The removals above may have moved the entry: find it again by its key. An entry
    // without one (a hand-edited file's) has no node, so nothing moved it.
    if (!entryKey.empty()) {
        const int16_t at = FindMenuIndex(entryKey);
        if (at >= 0) Menus.erase(Menus.begin() + at);
    } else if (index >= 0 && !node) {
        Menus.erase(Menus.begin() + index);
    }
    NotifyMenuEdited();
}

TreeNode* CopyMenu(TreeNode* node) {
    if (CheckMenuLimit(true)) return nullptr;
    if (!node || !TreeMenu().Contains(node) || !node->Key().starts_with(u"Context_")) return nullptr;
    const int16_t index = FindMenuIndex(node->Key());
    if (index < 0) return nullptr;
    MenuEntry copy = Menus[index];
    copy.Text += u"のコピー";
    copy.Key = u"Context_" + GetFreeNodeNumber();
    TreeNode* added = AppendWithNode(std::move(copy), node, TreeRelation::Next, MenuImage::Entry);
    NotifyMenuEdited();
    return added;
}

TreeNode* AddBatchGroup(TreeNode* node, const std::u16string& text) {
    if (CheckMenuLimit(true)) return nullptr;
    if (!node || !TreeMenu().Contains(node)) return nullptr;
    TreeRelation relation;
    if (node->Key() == u"Root") {
        relation = TreeRelation::Child;
    } else if (node->Level() == 1 && (IsOwnNode(node) || node->Key().starts_with(u"Other_"))) {
        relation = TreeRelation::Previous;
    } else {
        return nullptr;
    }
    MenuEntry group;
    group.Text = text;
    group.Group = u"SYSTEM";
    group.Title = u"BatchGroup";
    group.Version = 0.0f;
    group.Key = u"Batch_" + GetFreeNodeNumber();
    group.InsertPosition = -1;
    group.Context = ContextBit::TextSelect;
    group.OpenMode = OpenMode::NewWindow;
    group.Style = u"BAT";
    TreeNode* added = AppendWithNode(std::move(group), node, relation, MenuImage::Batch);
    if (added) TreeMenu().SetSelectedItem(added);
    NotifyMenuEdited();
    return added;
}

void NumberMenus() {
    const std::vector<TreeNode*> nodes = OwnTopLevelNodes();
    if (!nodes.empty()) {
        const int32_t width = static_cast<int32_t>(std::to_string(nodes.size() - 1).size());
        for (std::size_t c = 0; c < nodes.size(); ++c) {
            SetMenuText(nodes[c], PadLeftFixed(static_cast<int64_t>(c), u"0", width) + u"_" +
                                      StripNumberPrefix(nodes[c]->Text()));
        }
    }
    NotifyMenuEdited();
}

void ClearMenuNumbers() {
    for (TreeNode* node : OwnTopLevelNodes()) SetMenuText(node, StripNumberPrefix(node->Text()));
    NotifyMenuEdited();
}

}  // namespace kb
