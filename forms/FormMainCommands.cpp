/*
 * Implements the main window's commands as handlers that work on the models: the toolbar, search
 * box and help pictures; the preset tree, where a click loads a preset into the panel; the add and
 * remove buttons, which turn the chosen preset into a menu entry or drop one; and the menu tree
 * with its popup, renaming, dragging and sample batch groups. Handlers share the selected nodes of
 * TreeProj and TreeMenu and the PresetTreeActive flag, which the preset tree sets and Browse and
 * MenuChanged read. After a menu change, most handlers refresh the menu count, and some also
 * refresh the panel.
 */
#include "forms/FormMainCommands.h"

#include <filesystem>

#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Startup.h"
#include "engine/Utilities.h"
#include "forms/FormDebugGrid.h"
#include "forms/FormMainBrowse.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPanelEntry.h"
#include "forms/FormMainPanelEvents.h"
#include "forms/FormMainPresetTree.h"
#include "forms/FormMainSettings.h"
#include "forms/FormMainToolbar.h"
#include "foundation/Common.h"
#include "foundation/CommonWildcard.h"
#include "foundation/Launch.h"
#include "foundation/Math.h"
#include "foundation/Settings.h"
#include "foundation/TextCase.h"
#include "foundation/WebView.h"
#include "foundation/clsWEB.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace kb::FormMain {
namespace {

// A null node never matches, so callers can pass a tree's empty selection directly.
bool KeyLike(const TreeNode* node, std::u16string_view pattern) { return node && WildcardMatch(node->Key(), pattern); }

void Notice(const std::u16string& text) { MsgBox(text, MsgButtons::OK, MsgIcon::Information); }

// A preset the catalogue does not hold (a tree file newer than the program, or a preset
// withdrawn) is told as a notice: loading it would run the damaged-data recovery.
bool CheckPresetAvailable(const std::u16string& group, const std::u16string& title) {
    if (PresetAvailable(group, title)) return true;
    Notice(u"プリセット " + QuotedName(group + u" " + title) + u" は、このバージョンには搭載されていません。");
    return false;
}

// After a command changed the menu: the count, and the panel when it showed the menu.
void MenuChanged() {
    ShowMenuCount();
    if (!PresetTreeActive) ShowMenuNodeInPanel(TreeMenu().SelectedItem());
}

// The node a tree selects when its selected node goes: the next sibling, else the
// previous one, else the parent.
TreeNode* SuccessorOf(TreeNode* node) {
    if (TreeNode* next = node->NextSibling()) return next;
    if (TreeNode* previous = node->PreviousSibling()) return previous;
    // For a top-level node with no siblings this is its parent, which may be null; the tree is
    // then left with no selection.
    return node->Parent();
}

// Picks what to browse: the preset shown from the preset tree, a selected batch group as a whole,
// or the menu entry the panel shows. When nothing is shown nothing runs, but the search text is
// still pushed into the box's history.
void Browse() {
    TreeNode* selected = TreeMenu().SelectedItem();
    if (PresetTreeActive) {
        BrowseCurrentEntry();
    } else if (KeyLike(selected, u"Batch_*")) {
        BrowseBatchGroup(selected);
    } else if (!Panel().ShownKey.empty()) {
        BrowseCurrentEntry();
    }
    PushComboHistory(ComboSearch(), false);
    Host().StateChanged(WindowPart::SearchBox);
}

void SaveSpareMenuFile() {
    const std::u16string file = SpareMenuFile();
    std::error_code ec;
    // A failure to create the folder is swallowed through the error code; only a failed write is
    // reported.
    std::filesystem::create_directories(folders::ToPath(file).parent_path(), ec);
    // The spare file only: the live menu's scripts and registration stay as they are.
    if (!WriteMenuFile(file)) MsgBox(u"ファイル " + file + u" に書き込めません。", MsgButtons::OK, MsgIcon::Critical);
}

// The panel flag is set and announced even when the host has no web view; navigation to the top
// page happens only when a view exists.
void ShowTopPage() {
    Panel().WebMainVisible = true;
    PanelChanged();
    if (WebView* view = Host().WebMain()) {
        view->SetVisible(true);
        clsWEB web;
        web.Object(view);
        web.PageNavigate(TopPageUrl());
    }
}

void OpenSitePage(const std::u16string& path) { OpenWebPage(ProductSiteUrl() + path); }

}  // namespace

std::u16string SpareMenuFile() { return FromUtf8((app::ProgramOutputFolder() / "User" / "Test.Dat").string()); }

// Built once, on the first call. Menu_Sample_Click checks each member's group and title against
// the catalogue before adding it.
const std::array<SampleGroup, 6>& SampleGroups() {
    static const std::array<SampleGroup, 6> groups{{
        {u"ウェブ横断検索", {{u"Google", u"検索"}, {u"YAHOO", u"検索"}, {u"百度", u"ウェブ検索"}}},
        {u"ショッピング横断検索",
         {{u"Amazon", u"商品サーチ"},
          {u"楽天", u"商品検索"},
          {u"YAHOO", u"ショッピング検索"},
          {u"価格com", u"キーワード検索"},
          {u"ベストゲート", u"キーワード検索"}}},
        {u"辞書横断検索", {{u"YAHOO", u"辞書検索"}, {u"ウィキペディア", u"検索"}, {u"SPACEALC", u"英辞朗検索"}}},
        {u"オークション横断検索", {{u"楽天", u"オークション検索"}, {u"aucfan", u"オークション検索"}}},
        {u"画像横断検索", {{u"Google", u"イメージ検索"}, {u"YAHOO", u"画像検索"}, {u"百度", u"画像検索"}}},
        {u"動画横断検索", {{u"YouTube", u"動画検索"}, {u"ニコニコ動画", u"動画検索"}, {u"百度", u"動画検索"}}},
    }};
    return groups;
}

// There are four cases. No node, the root, folders and Other_ nodes allow only the group, samples
// and history items. A batch group allows everything except copy. A node at level 0 or 1 allows
// all items. Deeper nodes cannot take a new group or samples. The separators, items 3 and 6, are
// true in every case.
MenuMenuEnabled MenuMenuEnabledFor(const TreeNode* node) {
    //                   copy   remove rename  -     group  samples -     history
    if (!node || node->Key() == u"Root" || KeyLike(node, u"Folder_*") || KeyLike(node, u"Other_*"))
        return {false, false, false, true, true, true, true, true};
    if (KeyLike(node, u"Batch_*")) return {false, true, true, true, true, true, true, true};
    if (node->Level() < 2) return {true, true, true, true, true, true, true, true};
    return {true, true, true, true, false, false, true, true};
}

void ShowMenuNodeInPanel(const TreeNode* node) { ShowMenuNode(node); }

bool OpenWebPage(const std::u16string& address) {
    const std::u16string lower = LowerCase(address);
    if (!lower.starts_with(u"http://") && !lower.starts_with(u"https://")) return false;
    return LaunchApplication_by_File(windows::WindowHandle{}, u"Explorer", address, u"", true);
}

// ---- The toolbar, the search box and the help pictures ---------------------------------

void TBar_ButtonClick(std::u16string_view key) {
    const std::optional<TBarButton> button = TBarButtonWithKey(key);
    // A key that names no button is ignored.
    if (!button) return;
    switch (*button) {
        case TBarButton::Reset:
            // Only the answer No cancels; launcher mode asks a different question.
            if (MsgBox(LauncherMode ? kResetQuestionLauncher : kResetQuestion, MsgButtons::YesNo, MsgIcon::Question) ==
                MsgResult::No)
                return;
            RemoveAllMenus();
            MenuChanged();
            break;
        case TBarButton::Load:
            if (!IsDeveloperEdition()) return;  // the developer edition's buttons only
            LoadMenus(SpareMenuFile(), 0);
            MenuChanged();
            break;
        case TBarButton::Save:
            if (IsDeveloperEdition()) SaveSpareMenuFile();
            break;
        case TBarButton::Number: NumberMenus(); break;
        case TBarButton::NumberClear: ClearMenuNumbers(); break;
        case TBarButton::TopPage: ShowTopPage(); break;
        case TBarButton::Help:
            // The developer edition opens a shortcut to a history text in the program folder;
            // other editions open the product site's top page.
            if (IsDeveloperEdition())
                OpenInTextEditor(windows::WindowHandle{}, FromUtf8((app::ProgramFolder() / "履歴.txt.lnk").string()),
                                 true, true);
            else
                OpenSitePage(u"/");
            break;
        // Each site address comes from the loaded preset; OpenWebPage refuses, without a notice,
        // one that is not http or https.
        case TBarButton::SiteTop: OpenWebPage(CurrentPreset.SiteTopUrl); break;
        case TBarButton::SiteSettings: OpenWebPage(CurrentPreset.SiteSettingsUrl); break;
        case TBarButton::SiteGuide: OpenWebPage(CurrentPreset.SiteGuideUrl); break;
        case TBarButton::Browse: Browse(); break;
        // The developer window shows itself at the load; the rest are not buttons.
        case TBarButton::Debug:
        case TBarButton::ResetSeparator:
        case TBarButton::DeveloperSeparator:
        case TBarButton::NumberSeparator:
        case TBarButton::HelpSeparator:
        case TBarButton::BrowseSpace:
        case TBarButton::PlaceHolder: break;
    }
}

void ComboSearch_Change() {
    ComboBoxState& box = ComboSearch();
    std::u16string clean = RemoveTabsAndBreaks(box.Text);
    // Returns before telling the host when nothing was removed, so only a real change is
    // announced.
    if (clean == box.Text) return;
    box.Text = std::move(clean);
    Host().StateChanged(WindowPart::SearchBox);
}

void ComboSearch_KeyDown(int keyCode) {
    // Enter goes through the browse button's handler, the same path as a click.
    if (keyCode == kKeyReturn) TBar_ButtonClick(TBarKey(TBarButton::Browse));
}

void ImageMyMenuHelp_Click() { OpenSitePage(u"/page04_Reference.htm#Reference_MenuTree"); }
void ImagePresetHelp_Click() { OpenSitePage(u"/page02_Preset.htm"); }
void ImageSearchPanelHelp_Click() { OpenSitePage(u"/page04_Reference.htm#Reference_SearchPanel"); }
// Only indexes 0 and 1 do anything; 1 opens the maker's page directly rather than a path on the
// product site.
void ImagePanelHelp_Click(int index) {
    if (index == 0) OpenSitePage(u"/page04_Reference.htm#Reference_OperationPanel");
    if (index == 1) OpenWebPage(kMakerSiteUrl);
}

// ---- The preset tree ----------------------------------------------------------------------

void TreeProj_NodeClick(TreeNode* node) {
    if (!node) return;
    // A folder or a top-level group node clears the panel instead of loading a preset.
    if (KeyLike(node, u"Folder_*") || !node->Parent()) {
        ClearParameterPanel(true);
        PanelChanged();
        return;
    }
    // A preset is named by its parent group's text and its own text.
    const std::u16string group = node->Parent()->Text();
    const std::u16string title = node->Text();
    if (!CheckPresetAvailable(group, title)) {
        ClearParameterPanel(true);
        PanelChanged();
        return;
    }
    LoadPreset(group, title);
    // The panel gets parameters only for URL presets, and only in the developer edition or
    // launcher mode; otherwise it is cleared, although the preset stays loaded.
    if ((!IsDeveloperEdition() && !LauncherMode) || !IsUrlPreset()) {
        ClearParameterPanel(true);
    } else {
        BuildParameterPanel();
        std::u16string program;
        BuildUrlFromPanel(program);
    }
    // This is set even when the panel was cleared, so the browse button then goes to
    // BrowseCurrentEntry instead of the menu tree's selection.
    PresetTreeActive = true;
    PanelChanged();
}

void TreeProj_DblClick() {
    TreeNode* node = TreeProj().SelectedItem();
    if (!node) return;
    TreeProj_NodeClick(node);
    // A double click also adds the preset as a menu entry, except on a folder.
    if (!KeyLike(node, u"Folder_*")) CommandAdd_Click();
}

bool TreeProj_MouseDown(int button, TreeNode* hit) {
    if (button != kRightButton || !hit) return false;
    TreeProj().SetSelectedItem(hit);
    TreeProj_NodeClick(hit);
    // The popup is wanted for any hit node except a folder, group nodes included.
    return !KeyLike(hit, u"Folder_*");
}

void MenuPreset_Click(int index) {
    // Item 0 is the add command; any other index does nothing.
    if (index == 0) CommandAdd_Click();
}

// ---- The add and remove buttons -----------------------------------------------------------

TreeNode* CommandAdd_Click() {
    TreeNode* preset = TreeProj().SelectedItem();
    // With no preset selected, or with a group node selected, nothing is added and a notice is
    // shown.
    if (!preset) {
        Notice(kChoosePresetFirst);
        return nullptr;
    }
    if (!preset->Parent()) {
        Notice(kGroupChosen);
        return nullptr;
    }
    const std::u16string group = preset->Parent()->Text();
    const std::u16string title = preset->Text();
    // The adult group needs an explicit confirmation; Cancel adds nothing.
    if (group == kAdultGroup && MsgBox(kAdultQuestion, MsgButtons::OKCancel, MsgIcon::Question) == MsgResult::Cancel)
        return nullptr;
    if (!CheckPresetAvailable(group, title)) return nullptr;
    TreeModel& tree = TreeMenu();
    // When nothing is selected in a non-empty menu tree, the first top-level node becomes the
    // place to insert.
    if (!tree.SelectedItem() && tree.Count() > 0) tree.SetSelectedItem(tree.Nodes().front());
    // The preset is loaded before the entry is made from it.
    LoadPreset(group, title);
    TreeNode* added = AddMenuFromPreset(tree.SelectedItem(), u"", group, title);
    if (!added) return nullptr;
    // The parent is expanded so the new node can be seen once it is selected.
    if (added->Parent()) added->Parent()->SetExpanded(true);
    tree.SetSelectedItem(added);
    ShowMenuCount();
    return added;
}

void CommandRemove_Click() {
    TreeModel& tree = TreeMenu();
    TreeNode* node = tree.SelectedItem();
    // The root node is never removed.
    if (!node || node->Key() == u"Root") return;
    // The successor is found before removal, while the node's siblings and parent can still be
    // read.
    TreeNode* next = SuccessorOf(node);
    RemoveMenu(node, -1);
    tree.SetSelectedItem(next);
    ShowMenuNodeInPanel(next);
    ShowMenuCount();
}

// ---- The menu tree --------------------------------------------------------------------------

void TreeMenu_NodeClick(TreeNode* node) { ShowMenuNodeInPanel(node); }

bool TreeMenu_BeforeLabelEdit() {
    const TreeNode* node = TreeMenu().SelectedItem();
    // Only nodes that have an entry in Menus can be renamed.
    return node && FindMenuIndex(node->Key()) >= 0;
}

bool TreeMenu_AfterLabelEdit(const std::u16string& newText) {
    TreeNode* node = TreeMenu().SelectedItem();
    const int16_t index = node ? FindMenuIndex(node->Key()) : int16_t{-1};
    if (index < 0) return false;
    // Such a name cannot become a context-menu key, and the entry would be lost at the
    // next save.
    if (newText.empty() || newText.find(u'\\') != std::u16string::npos) {
        Notice(kBadMenuName);
        return false;
    }
    // The entry and the node change together, so Menus and the tree agree; the developer grid is
    // then refilled to show the new text.
    Menus[index].Text = newText;
    node->SetText(newText);
    FormDebug::RefreshMenuGrid();
    return true;
}

bool TreeMenu_KeyDown(int keyCode) {
    // Delete removes the selection; F2 asks for an edit only when the node may be renamed, and any
    // other key returns false.
    if (keyCode == kKeyDelete) CommandRemove_Click();
    return keyCode == kKeyF2 && TreeMenu_BeforeLabelEdit();
}

std::optional<MenuMenuEnabled> TreeMenu_MouseDown(int button, TreeNode* hit) {
    // Every button reaches the drag helper first, so left-button drags work even though this call
    // then returns nothing.
    MenuTreeUtil().MouseDown(button, hit);
    if (button != kRightButton || !hit) return std::nullopt;
    TreeMenu().SetSelectedItem(hit);
    return MenuMenuEnabledFor(hit);
}

bool TreeMenu_MouseMove(int button, int shift) {
    // The drag state belongs to MenuTreeUtil; this handler and the next only pass events on and
    // report its state.
    MenuTreeUtil().MouseMove(button, shift);
    return MenuTreeUtil().DragActive();
}

bool TreeMenu_DragOver(TreeNode* hit) {
    MenuTreeUtil().DragOver(hit);
    return TreeMenu().DropHighlight() != nullptr;
}

void TreeMenu_DragDrop() {
    // Read before DragDrop runs; only a drop that ends a drag refreshes the panel and the count.
    const bool dragging = MenuTreeUtil().DraggedNode() != nullptr;
    MenuTreeUtil().DragDrop();
    if (!dragging) return;
    TreeMenu_NodeClick(TreeMenu().SelectedItem());
    ShowMenuCount();
}

void TreeMenu_OLEDragDrop(const std::vector<std::u16string>& files) {
    for (const std::u16string& file : files) {
        // A file counts as a program by an "exe" extension in any case, or when
        // process::IsProgramFile says so; for example, "Setup.EXE" picks the local-exe preset.
        const bool program = LowerCase(FileUtil().Ext(file)) == u"exe" || process::IsProgramFile(folders::ToPath(file));
        TreeNode* preset = TreeProj().Find(program ? u"File_LocalExe" : u"File_LocalOpen");
        // When the matching preset is missing, this file and the rest of the drop are not added.
        if (!preset) return;
        TreeProj().SetSelectedItem(preset);
        // At the entry limit nothing is added, and the path must not reach another entry.
        if (!CommandAdd_Click()) return;
        ShowMenuNodeInPanel(TreeMenu().SelectedItem());
        // The path goes into panel row 0, the first parameter, once the new entry is shown.
        PutPathInRow(0, file);
        PanelChanged();  // the window shows the path the entry now holds
    }
}

bool MenuMenu_Click(int index) {
    TreeNode* node = TreeMenu().SelectedItem();
    // Only item 2, rename, can return true, and only when the selection may be renamed; the sample
    // groups are handled by Menu_Sample_Click.
    switch (index) {
        case 0:
            if (CopyMenu(node)) ShowMenuCount();
            return false;
        case 1: CommandRemove_Click(); return false;
        case 2: return TreeMenu_KeyDown(kKeyF2);
        case 4:
            // A new batch group is made at the selection, and the panel then shows whichever node
            // the tree selects afterwards.
            AddBatchGroup(node, kNewBatchGroupText);
            ShowMenuNodeInPanel(TreeMenu().SelectedItem());
            ShowMenuCount();
            return false;
        case 7: OpenSitePage(u"/#History"); return false;
        default: return false;
    }
}

void Menu_Sample_Click(int index) {
    // Indexes outside the six sample groups are ignored.
    if (index < 0 || index >= static_cast<int>(SampleGroups().size())) return;
    const SampleGroup& sample = SampleGroups()[index];
    TreeModel& tree = TreeMenu();
    // The tree is hidden while members are added, and the guard's destructor shows it again
    // whichever way the function ends.
    tree.SetVisible(false);
    struct ShowAgain {
        TreeModel& tree;
        ~ShowAgain() { tree.SetVisible(true); }
    } showAgain{tree};
    // Members are added under the tree's selection after AddBatchGroup has run.
    if (AddBatchGroup(tree.SelectedItem(), sample.caption)) {
        for (const SampleMember& member : sample.members) {
            // A member the catalogue lacks is left out; the others still make the group.
            if (!PresetAvailable(member.group, member.title)) continue;
            // The first member that cannot be added stops the loop; members already added stay in
            // the group.
            if (!AddSampleMenu(tree.SelectedItem(), member.group, member.title)) break;
        }
    }
    ShowMenuNodeInPanel(tree.SelectedItem());
    ShowMenuCount();
}

}  // namespace kb::FormMain
