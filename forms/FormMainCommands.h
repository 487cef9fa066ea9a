#pragma once
// What the user does with the main window's toolbar, search box, help pictures and two
// trees, as event handlers without a window: the editor's widgets call one handler per
// event, with the node under the pointer where the event has one, and show what the
// handler changed in the models. Handlers run one another directly, as the form's do.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TreeModel.h"

namespace kb::FormMain {

// Key codes the handlers look at.
constexpr int kKeyReturn = 13;
constexpr int kKeyDelete = 46;
constexpr int kKeyF2 = 113;
// Mouse buttons as the events give them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

// The texts of the commands.
inline constexpr const char16_t* kChoosePresetFirst = u"登録したいプリセットを選んでからボタンを押して下さい。";
inline constexpr const char16_t* kGroupChosen =
    u"グループが選ばれています。グループ内のプリセットをどれか選んでからボタンを押して下さい。";
inline constexpr const char16_t* kAdultGroup = u"アダルト";
inline constexpr const char16_t* kAdultQuestion =
    u"このプリセットを利用すると、アダルトサイトが表示される可能性があります。利用なさりたい場合は18歳以上のユーザーに"
    u"限り、自己責任で\"OK\"を押してください。";
inline constexpr const char16_t* kResetQuestionLauncher =
    u"Kestrelbayランチャのランチャメニューを全て初期化します。宜しいですか？";
inline constexpr const char16_t* kResetQuestion =
    u"Kestrelbayで登録した右クリックメニューを全て初期化します(Kestrelbayで登録していないものはそのままになります)"
    u"。宜しいですか？";
inline constexpr const char16_t* kBadMenuName =
    u"メニュー名を空にしたり、「\\」を含めたりすることはできません。元の名前のままにします。";
inline constexpr const char16_t* kNewBatchGroupText = u"バッチグループ";
// The maker's home page, opened by the panel's second help picture.
inline constexpr const char16_t* kMakerSiteUrl = u"http://www.turnhollow.example/";

// The spare menu file of the developer toolbar's load and save, in app::ProgramOutputFolder().
std::u16string SpareMenuFile();

// The sample batch groups of the menu tree's popup: the caption is the group's text, the
// members are presets by group and title, added in this order.
struct SampleMember {
    const char16_t* group;
    const char16_t* title;
};
struct SampleGroup {
    const char16_t* caption;
    std::vector<SampleMember> members;
};
const std::array<SampleGroup, 6>& SampleGroups();

// The menu tree popup's items (MenuMenu(0) to MenuMenu(7); 3 and 6 are separators),
// enabled or not for the node it was opened on.
constexpr int kMenuMenuItems = 8;
using MenuMenuEnabled = std::array<bool, kMenuMenuItems>;
inline constexpr std::array<const char16_t*, kMenuMenuItems> kMenuMenuCaptions = {
    u"複製(&C)", u"削除(&D)", u"名前の変更(&M)", u"", u"バッチグループ作成(&G)", u"サンプルバッチグループ",
    u"",         u"更新履歴"};
constexpr int kMenuMenuSamples = 5;  // the item holding the sample groups
MenuMenuEnabled MenuMenuEnabledFor(const TreeNode* node);

// Shows a node of the menu tree in the parameter panel. Whatever showed it, the panel then
// shows the menu, not a preset: the browse button and the panel's write-back follow.
void ShowMenuNodeInPanel(const TreeNode* node);

// Opens a web page in the user's browser; only http and https addresses are handed on.
// False when refused or the start failed (reported).
bool OpenWebPage(const std::u16string& address);

// ---- The toolbar, the search box and the help pictures -------------------------------
void TBar_ButtonClick(std::u16string_view key);
// Removes tabs and line breaks from the search box's text (typed or pasted).
void ComboSearch_Change();
void ComboSearch_KeyDown(int keyCode);
void ImageMyMenuHelp_Click();
void ImagePresetHelp_Click();
void ImageSearchPanelHelp_Click();
void ImagePanelHelp_Click(int index);

// ---- The preset tree ------------------------------------------------------------------
void TreeProj_NodeClick(TreeNode* node);
void TreeProj_DblClick();
// A right click on `hit` selects and shows it; true when the preset popup is to be shown.
bool TreeProj_MouseDown(int button, TreeNode* hit);
void MenuPreset_Click(int index);

// ---- The add and remove buttons ---------------------------------------------------------
// Adds the preset selected in the preset tree at the menu tree's selected node; the new
// node, or nullptr when nothing was added.
TreeNode* CommandAdd_Click();
void CommandRemove_Click();

// ---- The menu tree ------------------------------------------------------------------------
void TreeMenu_NodeClick(TreeNode* node);
// True when the selected node's text may be edited in place.
bool TreeMenu_BeforeLabelEdit();
// The in-place edit ended with `newText`: true when the entry and the node took it.
bool TreeMenu_AfterLabelEdit(const std::u16string& newText);
// True when the tree is to start the in-place edit of the selected node (F2).
bool TreeMenu_KeyDown(int keyCode);
// Every button goes to the drag helper first; a right click on `hit` selects it and gives
// the popup's enabled items (nothing: no popup).
std::optional<MenuMenuEnabled> TreeMenu_MouseDown(int button, TreeNode* hit);
// True when a drag of the node has begun.
bool TreeMenu_MouseMove(int button, int shift);
// True when `hit` is highlighted as the drop target.
bool TreeMenu_DragOver(TreeNode* hit);
void TreeMenu_DragDrop();
// Files dropped from a file manager: each becomes an entry that runs it (a program: the
// execute bit or an "exe" extension) or opens it, its path the first parameter.
void TreeMenu_OLEDragDrop(const std::vector<std::u16string>& files);
// True when the tree is to start the in-place edit of the selected node.
bool MenuMenu_Click(int index);
void Menu_Sample_Click(int index);

}  // namespace kb::FormMain
