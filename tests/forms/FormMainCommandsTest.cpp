// The main window's commands without a window: adding presets where the menu tree's
// selection says, the popup's enabled items, renaming, removing, batch and sample groups,
// dragging, dropped files, the search box and browsing, and the status bar's count.
#include "forms/FormMainCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Startup.h"
#include "engine/Utilities.h"
#include "forms/FormMainBrowse.h"
#include "forms/FormMainClose.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/RegistryReaders.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb::FormMain {
namespace {

namespace fs = std::filesystem;
using test::Prompts;

// Converts a path to the UTF-16 text the form functions take, going through the path's UTF-8
// string.
std::u16string U(const fs::path& p) { return FromUtf8(p.string()); }

// The editor's start-up on the program's own preset tree, then the commands.
class Commands : public ::testing::Test {
protected:
    // Saves the program folder for TearDown to restore, because Start points it at the build
    // directory.
    void SetUp() override {
        folder_ = app::ProgramFolder();
        Start(u"");
    }
    // Resets the shared state the commands touch: the program, the menu model, the panel, the
    // window, the current preset, the command line, the settings and the recorded message boxes.
    // Each test then starts from the same point.
    void TearDown() override {
        app::SetProgramFolder(folder_);
        ResetProgramState();
        ResetMenuModel();
        ResetPanel();
        ResetWindowState();
        ResetCurrentPreset();
        SetCommandLineText(u"");
        ResetSettingsState();
        Prompts().Clear();
    }
    // Replays the editor's start-up with a given command line. ReadLauncherSwitch must run after
    // the line is set and before InitializeApplication so that the start-up sees the switch. The
    // boxes shown during start-up are cleared, so a test counts only its own.
    void Start(const std::u16string& line) {
        app::SetProgramFolder(KB_BUILD_DIR);  // PresetTree.TXT lies beside the program
        ResetProgramState();
        ResetWindowState();
        ResetPanel();
        ResetTrees();
        SetCommandLineText(line);
        ReadLauncherSwitch();
        InitializeApplication();
        Prompts().Clear();
    }

    // Searches only the preset tree's two levels: a top-level group whose text matches, then a
    // child preset whose text matches. It returns null when either one is absent.
    static TreeNode* Preset(std::u16string_view group, std::u16string_view title) {
        for (TreeNode* g : TreeProj().TopLevel())
            if (g->Text() == group)
                for (TreeNode* p : g->Children())
                    if (p->Text() == title) return p;
        return nullptr;
    }
    // Selects the preset and raises its node click, in the order a mouse click would. The next
    // CommandAdd_Click then adds this preset. The test stops here if the preset does not exist.
    static void ClickPreset(std::u16string_view group, std::u16string_view title) {
        TreeNode* preset = Preset(group, title);
        ASSERT_NE(preset, nullptr);
        TreeProj().SetSelectedItem(preset);
        TreeProj_NodeClick(preset);
    }
    // Returns the new menu node, or null when the command added nothing. Where the node goes
    // depends on the menu tree's current selection, so callers set that selection first.
    static TreeNode* Add(std::u16string_view group = u"YAHOO", std::u16string_view title = u"検索") {
        ClickPreset(group, title);
        return CommandAdd_Click();
    }
    static TreeNode* Root() { return TreeMenu().Find(u"Root"); }
    // Menus.at throws when FindMenuIndex finds no entry, because a negative index converts to a
    // huge size_t. A node with no entry, such as Root or X, therefore fails loudly instead of
    // reading another entry.
    static const MenuEntry& EntryOf(const TreeNode* node) { return Menus.at(FindMenuIndex(node->Key())); }
    // The children's keys, in row order.
    static std::vector<std::u16string> Keys(const TreeNode* parent) {
        std::vector<std::u16string> keys;
        for (const TreeNode* n : parent->Children()) keys.push_back(n->Key());
        return keys;
    }
    // The texts of the boxes shown since the last Prompts().Clear(), in the order they were shown.
    static std::vector<std::u16string> Texts() {
        std::vector<std::u16string> texts;
        for (const auto& r : Prompts().Shown()) texts.push_back(r.text);
        return texts;
    }
    // "n / 32" as the status bar shows it for the current top-level count.
    static std::u16string CountShown() {
        // The limit is 1000 in launcher mode and 32 otherwise. After BuildMenu the top level holds
        // A, G and B, so this gives "3 / 32".
        return FromUtf8(std::to_string(CountMenuNodes(true))) + (LauncherMode ? u" / 1000" : u" / 32");
    }

    // Root: A, G (members M1, M2), B; plus another program's entry X when asked.
    void BuildMenu(bool withOther = false) {
        // The selection is set before each add because placement follows the selected menu node.
        // With G selected, M1 and then M2 become its last members in turn.
        TreeMenu().SetSelectedItem(Root());
        a = Add();
        TreeMenu().SetSelectedItem(Root());
        g = AddBatchGroup(Root(), u"G");
        TreeMenu().SetSelectedItem(g);
        m1 = Add(u"YAHOO", u"辞書検索");
        TreeMenu().SetSelectedItem(g);
        m2 = Add(u"百度", u"ウェブ検索");
        TreeMenu().SetSelectedItem(Root());
        b = Add(u"YAHOO", u"画像検索");
        // X is added straight to the tree under an Other_ key and gets no entry in Menus. That is
        // why deleting G later leaves only A and B in Menus.
        if (withOther) x = TreeMenu().Add(Root(), TreeRelation::Child, u"Other_0000", u"X", MenuImage::Other);
        // Clears the boxes shown while building, so the tests count only the boxes their own
        // commands show.
        Prompts().Clear();
    }

    // Node handles that BuildMenu sets. They are null until it runs, and x stays null unless
    // withOther is true.
    TreeNode *a = nullptr, *g = nullptr, *m1 = nullptr, *m2 = nullptr, *b = nullptr, *x = nullptr;

private:
    fs::path folder_;
};

// ---- The popup's enable table ----------------------------------------------------------

struct PopupCase {
    const char* name;
    const char16_t* key;  // "" for the node at "Root"
    // The expected enabled states of the popup's eight items, in the column order named above the
    // instantiation.
    MenuMenuEnabled enabled;
};
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }
class PopupEnableTable : public Commands, public ::testing::WithParamInterface<PopupCase> {};

// Root and another program's entry allow no copy, remove or rename, and a batch group cannot be
// copied. Only a group member loses the group and samples items, and history stays enabled for
// every kind of node.
TEST_P(PopupEnableTable, EnablesTheItemsByTheNodeAndSelectsIt) {
    BuildMenu(true);
    const PopupCase& c = GetParam();
    // The words member, entry and group stand for nodes whose keys exist only after BuildMenu
    // runs. Any other text is used as a literal key.
    const std::u16string key = std::u16string(c.key) == u"member"  ? m1->Key()
                               : std::u16string(c.key) == u"entry" ? a->Key()
                               : std::u16string(c.key) == u"group" ? g->Key()
                                                                   : std::u16string(c.key);
    TreeNode* node = TreeMenu().Find(key);
    ASSERT_NE(node, nullptr);
    // B is selected first, so the check at the end shows that the right click moved the selection
    // to the clicked node.
    TreeMenu().SetSelectedItem(b);
    // A right click returns the enabled items of the popup it shows, and nullopt when no popup
    // appears.
    auto enabled = TreeMenu_MouseDown(kRightButton, node);
    ASSERT_TRUE(enabled.has_value());
    EXPECT_EQ(*enabled, c.enabled);
    EXPECT_EQ(TreeMenu().SelectedItem(), node);
}

//                          copy   remove rename  sep   group  samples sep   history
INSTANTIATE_TEST_SUITE_P(
    NodeKinds, PopupEnableTable,
    ::testing::Values(PopupCase{"Root", u"Root", {false, false, false, true, true, true, true, true}},
                      PopupCase{"OtherProgram", u"Other_0000", {false, false, false, true, true, true, true, true}},
                      PopupCase{"BatchGroup", u"group", {false, true, true, true, true, true, true, true}},
                      PopupCase{"TopLevelEntry", u"entry", {true, true, true, true, true, true, true, true}},
                      PopupCase{"GroupMember", u"member", {true, true, true, true, false, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A right click on empty space and a left click on a node both return no popup, and neither one
// moves the selection away from B.
TEST_F(Commands, RightClickOnNothingShowsNoPopupAndKeepsTheSelection) {
    BuildMenu();
    TreeMenu().SetSelectedItem(b);
    EXPECT_FALSE(TreeMenu_MouseDown(kRightButton, nullptr).has_value());
    EXPECT_FALSE(TreeMenu_MouseDown(kLeftButton, a).has_value());
    EXPECT_EQ(TreeMenu().SelectedItem(), b);
}

// ---- Adding a preset --------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    const char* selected;  // "", "Root", "G", "M2", "X"
    const char* parent;    // where the new node lands
    // The zero-based row under the parent. With withOther, Root holds A, G, B and X at rows 0 to
    // 3, so a node added last lands at row 4.
    int row;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
class AddPlacement : public Commands, public ::testing::WithParamInterface<PlaceCase> {};

// When a member or another program's entry is selected, the new node takes that node's row and
// pushes it down. M2 at row 1 of G makes the new node row 1 of G, and X at row 3 gives row 3 under
// Root.
TEST_P(AddPlacement, FollowsTheSelectedMenuNode) {
    BuildMenu(true);
    const PlaceCase& c = GetParam();
    // An empty name maps to null, which clears the selection.
    auto pick = [&](std::string n) -> TreeNode* {
        if (n == "Root") return Root();
        if (n == "G") return g;
        if (n == "M2") return m2;
        if (n == "X") return x;
        return nullptr;
    };
    TreeMenu().SetSelectedItem(pick(c.selected));
    TreeNode* added = Add(u"YouTube", u"動画検索");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), pick(c.parent));
    EXPECT_EQ(added->Row(), c.row);
    EXPECT_EQ(TreeMenu().SelectedItem(), added);
    // The parent is expanded, so the new node is visible in the tree.
    EXPECT_TRUE(added->Parent()->Expanded());
    EXPECT_EQ(EntryOf(added).Group, u"YouTube");
    // The status bar's count is refreshed by the add itself.
    EXPECT_EQ(SBar().Panel1, CountShown());
}

// Selecting another program's entry acts like selecting a member: the new node goes before it,
// never inside it.
INSTANTIATE_TEST_SUITE_P(Selection, AddPlacement,
                         ::testing::Values(PlaceCase{"NothingSelectedGoesLastUnderRoot", "", "Root", 4},
                                           PlaceCase{"RootSelected", "Root", "Root", 4},
                                           PlaceCase{"GroupSelectedBecomesItsLastMember", "G", "G", 2},
                                           PlaceCase{"MemberSelectedGoesBeforeIt", "M2", "G", 1},
                                           PlaceCase{"OtherProgramSelectedGoesBeforeIt", "X", "Root", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no preset selected, and then with a group selected, the add returns null. Each attempt
// shows one information box, in that order, and Menus stays empty.
TEST_F(Commands, TheAddButtonsMessagesChangeNothing) {
    TreeProj().SetSelectedItem(nullptr);
    EXPECT_EQ(CommandAdd_Click(), nullptr);
    TreeProj().SetSelectedItem(TreeProj().TopLevel().front());
    EXPECT_EQ(CommandAdd_Click(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{kChoosePresetFirst, kGroupChosen}));
    for (const auto& r : Prompts().Shown()) EXPECT_EQ(r.icon, MsgIcon::Information);
    EXPECT_TRUE(Menus.empty());
}

// The adult group asks first; its answer Cancel adds nothing, OK goes on (here to a preset
// the catalogue lacks, which is only a notice).
TEST_F(Commands, TheAdultGroupAsksBeforeAdding) {
    // A group made by hand with the adult title. Its title alone triggers the question, and since
    // the catalogue lacks the preset, an OK leads only to a notice.
    TreeNode* group = TreeProj().Add(nullptr, TreeRelation::Last, u"Folder_0999", kAdultGroup, 1);
    TreeNode* preset = TreeProj().Add(group, TreeRelation::Child, u"File_0999", u"検索", 3);
    TreeProj().SetSelectedItem(preset);
    // Cancel adds nothing, and the question is the only box shown.
    Prompts().SetNextAnswer(MsgResult::Cancel);
    EXPECT_EQ(CommandAdd_Click(), nullptr);
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].text, kAdultQuestion);
    EXPECT_EQ(Prompts().Shown()[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(Prompts().Shown()[0].icon, MsgIcon::Question);

    Prompts().Clear();
    // After OK two boxes appear, and the second one, the missing-preset notice, is information.
    Prompts().SetNextAnswer(MsgResult::OK);
    EXPECT_EQ(CommandAdd_Click(), nullptr);
    ASSERT_EQ(Prompts().Shown().size(), 2u);
    EXPECT_EQ(Prompts().Shown()[1].icon, MsgIcon::Information);
    EXPECT_TRUE(Menus.empty());
}

// A preset in the tree file that the catalogue does not hold must not run the recovery,
// which deletes the menu file and ends the program.
TEST_F(Commands, APresetTheCatalogueLacksIsOnlyANotice) {
    // Writes a menu file with COUNT=0 so the test can show that the file survives the click and
    // the double click.
    const fs::path menuFile = folders::ToPath(MenuFileName());
    test::WriteBytes(menuFile, "[SYSTEM]\r\nCOUNT=0\r\n");
    TreeNode* group = TreeProj().Add(nullptr, TreeRelation::Last, u"Folder_0999", u"未来", 1);
    TreeNode* preset = TreeProj().Add(group, TreeRelation::Child, u"File_0999", u"まだない検索", 3);
    TreeProj().SetSelectedItem(preset);
    EXPECT_NO_THROW(TreeProj_NodeClick(preset));
    EXPECT_NO_THROW(TreeProj_DblClick());
    ASSERT_EQ(Prompts().Shown().size(), 3u);  // the click, and the double click's click and add
    EXPECT_EQ(Prompts().Shown()[0].icon, MsgIcon::Information);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"まだない検索"), std::u16string::npos);
    // The menu file still exists and Menus is empty, so no recovery ran.
    EXPECT_TRUE(fs::exists(menuFile));
    EXPECT_TRUE(Menus.empty());
    // The menu file is removed here, so later starts do not read it.
    fs::remove(menuFile);
}

// Double-clicking a group adds nothing and shows nothing. A preset adds one entry and leaves the
// preset tree active. With nothing selected, nothing happens.
TEST_F(Commands, DoubleClickAddsAPresetButOnlyClearsForAGroup) {
    TreeProj().SetSelectedItem(TreeProj().TopLevel().front());
    TreeProj_DblClick();
    EXPECT_TRUE(Menus.empty());
    EXPECT_TRUE(Prompts().Shown().empty());
    TreeProj().SetSelectedItem(Preset(u"YAHOO", u"検索"));
    TreeProj_DblClick();
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_TRUE(FormMain::PresetTreeActive);
    TreeProj().SetSelectedItem(nullptr);
    TreeProj_DblClick();  // nothing selected: nothing shown or added
    EXPECT_EQ(Menus.size(), 1u);
}

// Only a right click on a preset, which sits one level below a group, shows its popup and selects
// it. MenuPreset_Click(0) then adds that preset.
TEST_F(Commands, PresetPopupShowsOnlyOnARightClickOnAPreset) {
    TreeNode* preset = Preset(u"YAHOO", u"検索");
    EXPECT_FALSE(TreeProj_MouseDown(kLeftButton, preset));
    EXPECT_FALSE(TreeProj_MouseDown(kRightButton, nullptr));
    EXPECT_FALSE(TreeProj_MouseDown(kRightButton, TreeProj().TopLevel().front()));
    EXPECT_TRUE(TreeProj_MouseDown(kRightButton, preset));
    EXPECT_EQ(TreeProj().SelectedItem(), preset);
    MenuPreset_Click(0);
    EXPECT_EQ(Menus.size(), 1u);
}

// ---- Renaming, removing ---------------------------------------------------------------

struct RenameCase {
    const char* name;
    std::u16string text;
    bool accepted;
};
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }
class Rename : public Commands, public ::testing::WithParamInterface<RenameCase> {};

// A refused name shows exactly one box and leaves both the node's text and its entry's Text
// unchanged. An accepted name updates both and shows no box.
TEST_P(Rename, KeepsTheOldTextForANameThatCannotBeRegistered) {
    BuildMenu();
    const RenameCase& c = GetParam();
    TreeMenu().SetSelectedItem(m1);
    const std::u16string old = m1->Text();
    EXPECT_EQ(TreeMenu_AfterLabelEdit(c.text), c.accepted);
    EXPECT_EQ(m1->Text(), c.accepted ? c.text : old);
    EXPECT_EQ(EntryOf(m1).Text, c.accepted ? c.text : old);
    EXPECT_EQ(Prompts().Shown().size(), c.accepted ? 0u : 1u);
}

// A name equal to another entry's name is accepted here, because duplicates are checked only at
// the close. An empty text or a backslash is refused.
INSTANTIATE_TEST_SUITE_P(Texts, Rename,
                         ::testing::Values(RenameCase{"Plain", u"新しい名前", true},
                                           RenameCase{"DuplicateIsAcceptedUntilTheClose", u"YAHOO 画像検索", true},
                                           RenameCase{"Empty", u"", false}, RenameCase{"Backslash", u"a\\b", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// F2 and popup item 2 (rename) agree for each node. Root and another program's entry refuse the
// edit, while groups and members accept it.
TEST_F(Commands, F2StartsTheEditOnlyOnEntriesAndGroups) {
    BuildMenu(true);
    for (auto [node, editable] : {std::pair{Root(), false}, {x, false}, {g, true}, {m1, true}}) {
        TreeMenu().SetSelectedItem(node);
        EXPECT_EQ(TreeMenu_KeyDown(kKeyF2), editable) << ToUtf8(node->Key());
        EXPECT_EQ(MenuMenu_Click(2), editable);
    }
}

// Deleting G also removes its two members from Menus, going from 5 entries to 2 (A and B). The
// selection and the panel move to the next sibling, B. The count becomes 3, not 2, because X
// counts at the top level.
TEST_F(Commands, DeleteRemovesTheNodeWithItsEntriesAndShowsTheNextOne) {
    BuildMenu(true);
    TreeMenu().SetSelectedItem(g);
    EXPECT_FALSE(TreeMenu_KeyDown(kKeyDelete));
    EXPECT_EQ(Keys(Root()), (std::vector<std::u16string>{a->Key(), b->Key(), u"Other_0000"}));
    EXPECT_EQ(Menus.size(), 2u);
    EXPECT_EQ(TreeMenu().SelectedItem(), b);
    EXPECT_EQ(Panel().ShownKey, b->Key());
    EXPECT_EQ(SBar().Panel1, u"3 / 32");
    // Another program's entry leaves the tree; "Root" never does.
    TreeMenu().SetSelectedItem(x);
    MenuMenu_Click(1);
    TreeMenu().SetSelectedItem(Root());
    CommandRemove_Click();
    EXPECT_EQ(Keys(Root()), (std::vector<std::u16string>{a->Key(), b->Key()}));
}

// Popup item 0 puts the copy in the row just after the entry, inside the same group, with the copy
// suffix added to its name. On a group, item 0 does nothing, so Menus holds 6 entries: the 5 built
// plus the one copy.
TEST_F(Commands, CopyPlacesTheCopyAfterTheEntryInItsGroup) {
    BuildMenu();
    TreeMenu().SetSelectedItem(m1);
    MenuMenu_Click(0);
    ASSERT_EQ(g->Children().size(), 3u);
    EXPECT_EQ(g->Children()[1]->Text(), m1->Text() + u"のコピー");
    TreeMenu().SetSelectedItem(g);
    MenuMenu_Click(0);  // a group is not copied
    EXPECT_EQ(Menus.size(), 6u);
}

// ---- The status bar's count after every change ------------------------------------------

struct CountCase {
    const char* name;
    std::function<void(Commands&)> change;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
// Exposes the protected node handles to the case lambdas, which receive the fixture as Commands
// and cast it down.
class CountRefresh : public Commands, public ::testing::WithParamInterface<CountCase> {
public:
    TreeNode* A() const { return a; }
    TreeNode* B() const { return b; }
    TreeNode* G() const { return g; }
};

// The stale text shows that the change itself rewrote the status bar. The count check shows that
// each case really changed the top-level count.
TEST_P(CountRefresh, FollowsTheChange) {
    BuildMenu();
    SBar().Panel1 = u"stale";
    const int before = CountMenuNodes(true);
    GetParam().change(*this);
    EXPECT_NE(CountMenuNodes(true), before);
    EXPECT_EQ(SBar().Panel1, CountShown());
}

INSTANTIATE_TEST_SUITE_P(Changes, CountRefresh,
                         ::testing::Values(CountCase{"Remove",
                                                     [](Commands& t) {
                                                         TreeMenu().SetSelectedItem(static_cast<CountRefresh&>(t).A());
                                                         CommandRemove_Click();
                                                     }},
                                           CountCase{"Copy",
                                                     [](Commands& t) {
                                                         TreeMenu().SetSelectedItem(static_cast<CountRefresh&>(t).A());
                                                         MenuMenu_Click(0);
                                                     }},
                                           CountCase{"BatchGroup",
                                                     [](Commands& t) {
                                                         TreeMenu().SetSelectedItem(static_cast<CountRefresh&>(t).A());
                                                         // Popup item 4 adds a batch group at the selected
                                                         // entry.
                                                         MenuMenu_Click(4);
                                                     }},
                                           CountCase{"Sample",
                                                     [](Commands&) {
                                                         TreeMenu().SetSelectedItem(TreeMenu().Find(u"Root"));
                                                         // Sample 0 adds its group under Root.
                                                         Menu_Sample_Click(0);
                                                     }},
                                           CountCase{"Drag",
                                                     [](Commands& t) {
                                                         auto& c = static_cast<CountRefresh&>(t);
                                                         TreeMenu_MouseDown(kLeftButton, c.B());
                                                         // The mouse move with the left button held starts
                                                         // the drag that the drop then finishes.
                                                         TreeMenu_MouseMove(kLeftButton, 0);
                                                         TreeMenu_DragOver(c.G());
                                                         // B dropped on G becomes G's last member, so the top
                                                         // level goes from 3 to 2.
                                                         TreeMenu_DragDrop();
                                                     }},
                                           CountCase{"Reset",
                                                     [](Commands&) {
                                                         // The reset asks first, and the Yes answer lets it
                                                         // go ahead.
                                                         Prompts().SetNextAnswer(MsgResult::Yes);
                                                         TBar_ButtonClick(u"初期化");
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Batch groups and samples -----------------------------------------------------------

TEST_F(Commands, ASampleGroupHoldsItsMembersInOrder) {
    TreeMenu().SetSelectedItem(Root());
    // Sample 1 becomes the selection. It is expanded and shown in the panel, and no box appears.
    Menu_Sample_Click(1);
    TreeNode* group = TreeMenu().SelectedItem();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Text(), u"ショッピング横断検索");
    // Style "BAT" marks a batch group, as the shape check in the close test also relies on.
    EXPECT_EQ(EntryOf(group).Style, u"BAT");
    std::vector<std::u16string> members;
    for (const TreeNode* n : group->Children()) members.push_back(EntryOf(n).Group + u" " + EntryOf(n).Title);
    EXPECT_EQ(members, (std::vector<std::u16string>{u"Amazon 商品サーチ", u"楽天 商品検索", u"YAHOO ショッピング検索",
                                                    u"価格com キーワード検索", u"ベストゲート キーワード検索"}));
    EXPECT_TRUE(group->Expanded());
    EXPECT_TRUE(TreeMenu().Visible());
    EXPECT_EQ(Panel().ShownKey, group->Key());
    EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(Commands, EverySampleMemberIsAPresetOfTheCatalogue) {
    // The data file lists one key per line, made of a group and a title joined by a blank.
    std::ifstream in(test::DataFile("catalogue_keys.txt"));
    std::vector<std::string> keys;
    // Cuts trailing carriage returns so that CRLF lines compare equal. A line made only of '\r'
    // gives npos + 1 = 0, which is an empty key.
    for (std::string line; std::getline(in, line);) keys.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    for (const SampleGroup& sample : SampleGroups())
        for (const SampleMember& member : sample.members) {
            // Every member of every sample group must match one catalogue key.
            const std::string key = ToUtf8(std::u16string(member.group) + u" " + member.title);
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
}

TEST_F(Commands, ASampleOnAFullMenuAddsNothing) {
    // Fills the top level up to kTopLevelMenuLimit by adding the default preset under Root.
    for (int i = 0; i < kTopLevelMenuLimit; ++i) {
        TreeMenu().SetSelectedItem(Root());
        ASSERT_NE(Add(), nullptr);
    }
    Prompts().Clear();
    const size_t before = Menus.size();
    TreeMenu().SetSelectedItem(Root());
    // The sample would go over the limit, so it adds nothing and shows only the limit's message,
    // and the tree stays visible.
    Menu_Sample_Click(0);
    EXPECT_EQ(Menus.size(), before);
    EXPECT_EQ(Prompts().Shown().size(), 1u);  // the limit's message
    EXPECT_TRUE(TreeMenu().Visible());
}

// ---- Dragging ---------------------------------------------------------------------------

struct DragCase {
    const char* name;
    const char* dragged;
    const char* target;
    bool accepted;
    const char* parent;  // after the drop
    // The row after the drop. For a refused case this is the node's original place.
    int row;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
// The rules hold however the editor was started: with a keyword too.
class Drag : public Commands, public ::testing::WithParamInterface<std::tuple<DragCase, const char16_t*>> {};

// Each case runs after a plain start and after a start with a keyword switch. Start resets the
// trees, so the menu is built after it.
TEST_P(Drag, FollowsTheTreeRules) {
    Start(std::get<1>(GetParam()));
    BuildMenu(true);
    const DragCase& c = std::get<0>(GetParam());
    auto pick = [&](std::string n) -> TreeNode* {
        if (n == "Root") return Root();
        if (n == "A") return a;
        if (n == "B") return b;
        if (n == "G") return g;
        if (n == "M1") return m1;
        if (n == "X") return x;
        return nullptr;
    };
    TreeNode* dragged = pick(c.dragged);
    TreeMenu_MouseDown(kLeftButton, dragged);
    // When the mouse move starts no drag, the case must be a refused one, and the node's place is
    // not checked.
    const bool dragging = TreeMenu_MouseMove(kLeftButton, 0);
    EXPECT_EQ(TreeMenu_DragOver(pick(c.target)), c.accepted);
    TreeMenu_DragDrop();
    if (!dragging) {
        EXPECT_FALSE(c.accepted);
        return;
    }
    // A refused drop leaves the original layout: under Root, A is at row 0, G at 1, B at 2 and X
    // at 3.
    EXPECT_EQ(dragged->Parent(), pick(c.parent));
    EXPECT_EQ(dragged->Row(), c.row);
    if (c.accepted) {
        // After an accepted drop the panel shows the selected node, and the preset tree is no
        // longer active.
        EXPECT_EQ(Panel().ShownKey, TreeMenu().SelectedItem()->Key());
        EXPECT_FALSE(FormMain::PresetTreeActive);
    }
}

// A onto X ends at row 2: taking A out of row 0 moves X from 3 to 2, and A goes in before it. M1
// onto B lands at row 2, ahead of B.
const DragCase kDragCases[] = {
    {"EntryOntoGroupBecomesItsLastMember", "A", "G", true, "G", 2},
    {"EntryOntoEntryGoesBeforeIt", "B", "A", true, "Root", 0},
    {"EntryOntoOtherProgramGoesBeforeIt", "A", "X", true, "Root", 2},
    {"MemberOntoTopLevelEntryLeavesTheGroup", "M1", "B", true, "Root", 2},
    {"GroupBeforeTopLevelEntry", "G", "A", true, "Root", 0},
    {"GroupOntoMemberIsRefused", "G", "M1", false, "Root", 1},
    {"EntryOntoRootIsRefused", "A", "Root", false, "Root", 0},
    {"RootCannotBeDragged", "Root", "G", false, "", 0},
    {"OtherProgramCannotBeDragged", "X", "A", false, "Root", 3},
};
// Each drag case runs with both command lines.
INSTANTIATE_TEST_SUITE_P(
    Rules, Drag, ::testing::Combine(::testing::ValuesIn(kDragCases), ::testing::Values(u"", u"/keyword some words")),
    [](const auto& info) {
        // The first character is zero only for the empty command line, so only the keyword start
        // gets the suffix.
        return std::string(std::get<0>(info.param).name) + (*std::get<1>(info.param) ? "_StartedWithAKeyword" : "");
    });

// A drag that ended outside the tree leaves its highlight; the next drag must not drop
// on it unjudged (a group before a member would put a group inside a group).
TEST_F(Commands, ANewDragJudgesItsTargetsAfresh) {
    // A drag of A over M1 is accepted and then abandoned with no drop. The next drag, of G, must
    // judge M1 again and refuse it, so the drop leaves G at the top level and M1 inside G.
    BuildMenu();
    TreeMenu_MouseDown(kLeftButton, a);
    TreeMenu_MouseMove(kLeftButton, 0);
    ASSERT_TRUE(TreeMenu_DragOver(m1));  // then released outside the tree
    TreeMenu_MouseDown(kLeftButton, g);
    TreeMenu_MouseMove(kLeftButton, 0);
    EXPECT_FALSE(TreeMenu_DragOver(m1));
    TreeMenu_DragDrop();
    EXPECT_EQ(g->Parent(), Root());
    EXPECT_EQ(m1->Parent(), g);
}

// ---- Dropped files ----------------------------------------------------------------------

TEST_F(Commands, DroppedFilesBecomeLocalEntriesWithTheirPaths) {
    test::TempDir dir;
    const fs::path script = dir.path() / "run me.sh";
    test::WriteBytes(script, "#!/bin/sh\n");
    // The script is made executable and has a blank in its name. The second path only needs its
    // extension, and the text file exists.
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    const fs::path shouty = dir.path() / "TOOL.EXE";  // need not exist: the extension decides
    const fs::path text = dir.path() / "notes.txt";
    test::WriteBytes(text, "x");
    ClickPreset(u"YAHOO", u"検索");
    ASSERT_TRUE(FormMain::PresetTreeActive);
    TreeMenu().SetSelectedItem(Root());

    // The drop adds one local entry per file, in the dropped order. The script and the .EXE get
    // the run title, the text file gets the open title, and each entry's first parameter is its
    // full path.
    TreeMenu_OLEDragDrop({U(script), U(shouty), U(text)});
    ASSERT_EQ(Menus.size(), 3u);
    const std::u16string titles[] = {u"指定ファイル実行", u"指定ファイル実行", u"指定ファイルを開く"};
    const fs::path paths[] = {script, shouty, text};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Menus[i].Group, u"ローカル");
        EXPECT_EQ(Menus[i].Title, titles[i]);
        EXPECT_EQ(Menus[i].Parameter[0], U(paths[i]));
    }
    // The drop clears PresetTreeActive even though a preset was clicked just before it.
    EXPECT_FALSE(FormMain::PresetTreeActive);
    // Three top-level entries give "3 / 32".
    EXPECT_EQ(SBar().Panel1, u"3 / 32");
}

// With the top level full, the dropped paths create no entries and overwrite no existing entry's
// first parameter.
TEST_F(Commands, ADropOnAFullMenuWritesThePathNowhere) {
    for (int i = 0; i < kTopLevelMenuLimit; ++i) {
        TreeMenu().SetSelectedItem(Root());
        ASSERT_NE(Add(), nullptr);
    }
    const std::vector<MenuEntry> before = Menus;
    TreeMenu_OLEDragDrop({u"/tmp/a.txt", u"/tmp/b.txt"});
    ASSERT_EQ(Menus.size(), before.size());
    for (size_t i = 0; i < Menus.size(); ++i) EXPECT_EQ(Menus[i].Parameter[0], before[i].Parameter[0]);
}

// ---- Which panel the browse button runs -----------------------------------------------------

struct ShowCase {
    const char* name;
    std::function<void(Commands&)> path;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }
class PresetTreeActiveCleared : public Commands, public ::testing::WithParamInterface<ShowCase> {
public:
    TreeNode* A() const { return a; }
};

// The preset click sets PresetTreeActive. Each of these paths shows a menu node in the panel and
// must clear the flag.
TEST_P(PresetTreeActiveCleared, WheneverThePanelShowsAMenuNode) {
    BuildMenu();
    ClickPreset(u"YouTube", u"動画検索");
    ASSERT_TRUE(FormMain::PresetTreeActive);
    GetParam().path(*this);
    EXPECT_FALSE(FormMain::PresetTreeActive);
    EXPECT_FALSE(Panel().ShownKey.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PresetTreeActiveCleared,
    ::testing::Values(ShowCase{"NodeClick",
                               [](Commands& t) { TreeMenu_NodeClick(static_cast<PresetTreeActiveCleared&>(t).A()); }},
                      ShowCase{"Remove",
                               [](Commands& t) {
                                   TreeMenu().SetSelectedItem(static_cast<PresetTreeActiveCleared&>(t).A());
                                   CommandRemove_Click();
                               }},
                      ShowCase{"NewBatchGroup",
                               [](Commands& t) {
                                   // The right click selects A, and popup item 4 then makes a
                                   // batch group there.
                                   TreeMenu_MouseDown(kRightButton, static_cast<PresetTreeActiveCleared&>(t).A());
                                   MenuMenu_Click(4);
                               }},
                      ShowCase{"Sample",
                               [](Commands&) {
                                   TreeMenu_MouseDown(kRightButton, TreeMenu().Find(u"Root"));
                                   Menu_Sample_Click(2);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The search box, the toolbar and browsing -----------------------------------------------

// PATH holds a recording opener; every address it is given is one line of its log.
class Browsing : public Commands {
protected:
    // Members are built before SetUp runs, in declaration order, so log, PATH and KB_OPEN_LOG are
    // in place during the start-up. They rely on dir being declared first. The opener is installed
    // before Commands::SetUp starts the editor.
    void SetUp() override {
        test::InstallOpenerLog(dir.path() / "bin" / "xdg-open");
        Commands::SetUp();
    }
    // One line of the opener's log for each address it was given, in order.
    std::vector<std::string> Opened() const { return test::OpenerLog(log); }
    // Sets the text and then raises the change event, as typing does, so the change handler's
    // filtering runs.
    void Search(const std::u16string& text) {
        ComboSearch().Text = text;
        ComboSearch_Change();
    }

    test::TempDir dir;
    fs::path log = dir.path() / "opened.log";
    test::ScopedEnv path{"PATH", (dir.path() / "bin").c_str()};
    test::ScopedEnv logEnv{"KB_OPEN_LOG", log.c_str()};
};

TEST_F(Browsing, TheSearchBoxDropsBreaksAndTabsAsTheyArrive) {
    // Breaks and tabs are removed, not replaced with blanks: "one\r\ntwo\tthree\n" becomes
    // "onetwothree".
    Search(u"one\r\ntwo\tthree\n");
    EXPECT_EQ(ComboSearch().Text, u"onetwothree");
}

TEST_F(Browsing, EnterBrowsesTheClickedPresetAndKeepsEveryTextInTheHistory) {
    Start(u"/launcher");  // launcher mode shows a clicked preset in the panel
    BuildMenu();
    ClickPreset(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(g);  // a selected group does not matter after a preset click
    Search(u"kestrel");
    // Each Enter browses once and adds the text to the history, even when it is a duplicate. The
    // 'A' key browses nothing, so two addresses are opened.
    ComboSearch_KeyDown(kKeyReturn);
    ComboSearch_KeyDown(kKeyReturn);
    ComboSearch_KeyDown('A');
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("yahoo"), std::string::npos);
    EXPECT_NE(opened[0].find("kestrel"), std::string::npos);
    EXPECT_EQ(ComboSearch().Items, (std::vector<std::u16string>{u"kestrel", u"kestrel"}));
}

// Browsing a batch group opens each member in member order, M1 and then M2, with the search text
// in each address. Afterwards the panel shows the group again.
TEST_F(Browsing, ABatchGroupBrowsesEachMemberThenShowsItselfAgain) {
    Start(u"/launcher");
    BuildMenu();
    TreeMenu().SetSelectedItem(g);  // a click selects the node, then raises NodeClick
    TreeMenu_NodeClick(g);
    Search(u"kestrel");
    TBar_ButtonClick(u"ブラウズ");
    EXPECT_FALSE(FormMain::PresetTreeActive);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("yahoo"), std::string::npos);
    EXPECT_NE(opened[1].find("baidu"), std::string::npos);
    for (const std::string& address : opened) EXPECT_NE(address.find("kestrel"), std::string::npos) << address;
    EXPECT_EQ(Panel().ShownKey, g->Key());
}

// In launcher mode entries open in a browser; one the machine lacks gives way to the
// user's default browser.
TEST_F(Browsing, AMissingBrowserInLauncherModeOpensTheDefaultBrowser) {
    Start(u"/launcher");
    TreeMenu().SetSelectedItem(Root());
    TreeNode* entry = Add();
    // An entry added in launcher mode opens in Internet Explorer. The search address still reaches
    // the opener, and no box appears.
    ASSERT_EQ(EntryOf(entry).OpenMode, OpenMode::InternetExplorer);
    TreeMenu_NodeClick(entry);
    Search(u"kestrel");
    TBar_ButtonClick(u"ブラウズ");
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("kestrel"), std::string::npos);
    EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(Browsing, AStartedProgramGetsTheSearchTextAsOneArgument) {
    const fs::path record = dir.path() / "record";
    test::ScopedEnv recordEnv{"KB_RECORD_FILE", record.c_str()};
    const fs::path program = dir.path() / "apps" / "viewer";
    // A recorder installed at apps/viewer is dropped as a local entry, and browsing then starts
    // it.
    test::InstallRecorder(program);
    TreeMenu().SetSelectedItem(Root());
    TreeMenu_OLEDragDrop({U(program)});
    ASSERT_EQ(Menus.size(), 1u);
    TreeMenu_NodeClick(TreeMenu().Find(Menus[0].Key));
    // Blanks, a semicolon, $( ) and a word with a leading dash must all arrive as the last argv
    // entry, unsplit and unexpanded.
    Search(u"two words; $(rm -rf x) --flag");
    TBar_ButtonClick(u"ブラウズ");
    auto recorded = test::WaitForRecord(record);
    ASSERT_TRUE(recorded.has_value());
    ASSERT_GE(recorded->argv.size(), 1u);
    // argv[0] is the dropped program's full path.
    EXPECT_EQ(recorded->argv[0], program.string());
    EXPECT_EQ(recorded->argv.back(), "two words; $(rm -rf x) --flag");
}

TEST_F(Browsing, AMissingProgramIsReported) {
    TreeMenu().SetSelectedItem(Root());
    // gone.exe is never created. The drop still adds an entry because the extension decides its
    // title, and browsing it shows kBrowseProgramMissing as information.
    TreeMenu_OLEDragDrop({U(dir.path() / "gone.exe")});
    TreeMenu_NodeClick(TreeMenu().Find(Menus.at(0).Key));
    TBar_ButtonClick(u"ブラウズ");
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].text, FormMain::kBrowseProgramMissing);
    EXPECT_EQ(Prompts().Shown()[0].icon, MsgIcon::Information);
}

struct PageCase {
    const char* name;
    std::u16string address;
    bool opened;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
class WebPages : public Browsing, public ::testing::WithParamInterface<PageCase> {};

// The top-page button passes CurrentPreset.SiteTopUrl to the opener unchanged, but only when it is
// a web address. Any other text opens nothing.
TEST_P(WebPages, OnlyWebAddressesReachTheOpener) {
    const PageCase& c = GetParam();
    CurrentPreset.SiteTopUrl = c.address;
    TBar_ButtonClick(u"ブラウズ：トップ");
    EXPECT_EQ(Opened(), c.opened ? std::vector<std::string>{ToUtf8(c.address)} : std::vector<std::string>{});
}

// http and https pass in either letter case. Other schemes, a path, an option-like word and an
// empty text do not.
INSTANTIATE_TEST_SUITE_P(Addresses, WebPages,
                         ::testing::Values(PageCase{"Http", u"http://example.jp/top", true},
                                           PageCase{"HttpsInCapitals", u"HTTPS://example.jp/", true},
                                           PageCase{"LocalFile", u"file:///etc/passwd", false},
                                           PageCase{"Script", u"javascript:alert(1)", false},
                                           PageCase{"PlainPath", u"/usr/bin/xterm", false},
                                           PageCase{"Option", u"--help", false}, PageCase{"Empty", u"", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The eight calls leave exactly six addresses in the log, in this order. The last two are the
// maker site and the product site's root.
TEST_F(Browsing, HelpPicturesAndHelpOpenTheProductSite) {
    ImageMyMenuHelp_Click();
    ImagePresetHelp_Click();
    ImageSearchPanelHelp_Click();
    ImagePanelHelp_Click(0);
    ImagePanelHelp_Click(1);
    ImagePanelHelp_Click(2);
    TBar_ButtonClick(u"ヘルプ");
    TBar_ButtonClick(u"デバッグ");
    const std::string site = ToUtf8(ProductSiteUrl());
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{site + "/page04_Reference.htm#Reference_MenuTree", site + "/page02_Preset.htm",
                                        site + "/page04_Reference.htm#Reference_SearchPanel",
                                        site + "/page04_Reference.htm#Reference_OperationPanel", ToUtf8(kMakerSiteUrl),
                                        site + "/"}));
}

// ---- The developer toolbar's spare file ---------------------------------------------------

// The developer edition's buttons; outside it they do nothing even when reached.
TEST_F(Commands, SaveToTheSpareFileTouchesNothingElseAndLoadBringsItBack) {
    // Under the program's own title the save button writes no spare file. With the title set
    // below, it writes User/Test.Dat in the program output folder.
    BuildMenu();
    test::TempDir program;
    app::SetProgramFolder(program.path());
    const fs::path spare = app::ProgramOutputFolder() / "User" / "Test.Dat";
    TBar_ButtonClick(u"セーブ");
    EXPECT_FALSE(fs::exists(spare));

    // Takes a snapshot of the Script folder's file count, whether the menu file exists, and the
    // registry file's bytes. After the save these show that it wrote only the spare file.
    const fs::path scripts = folders::ToPath(DataFolder) / "Script";
    const auto scriptsBefore = std::distance(fs::directory_iterator(scripts), fs::directory_iterator());
    const fs::path menuFile = folders::ToPath(MenuFileName());
    const bool menuFileBefore = fs::exists(menuFile);
    const fs::path registryFile = registry::RegistryFile(HKEY_CURRENT_USER);
    const std::string registryBefore = fs::exists(registryFile) ? test::ReadBytes(registryFile) : "";
    const std::u16string title = app::Title();
    app::SetTitle(u"Kestrelbay Vestrum");
    TBar_ButtonClick(u"セーブ");
    // The title is restored straight away, so the steps that follow run under the normal title.
    app::SetTitle(title);
    EXPECT_TRUE(fs::exists(spare));
    EXPECT_EQ(fs::exists(menuFile), menuFileBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(scripts), fs::directory_iterator()), scriptsBefore);
    EXPECT_EQ(fs::exists(registryFile) ? test::ReadBytes(registryFile) : "", registryBefore);

    Start(u"/launcher");  // launcher mode builds the tree from the file alone
    // Start points the program folder back at the build directory, so it is set to the temporary
    // folder again before the load.
    app::SetProgramFolder(program.path());
    // Under the normal title the load button loads nothing, so Menus stays empty.
    TBar_ButtonClick(u"ロード");
    EXPECT_TRUE(Menus.empty());
    app::SetTitle(u"Kestrelbay Vestrum");
    TBar_ButtonClick(u"ロード");
    app::SetTitle(title);
    // The five entries are A, G, M1, M2 and B. The top level holds three, and launcher mode's
    // limit is 1000.
    EXPECT_EQ(Menus.size(), 5u);
    EXPECT_EQ(SBar().Panel1, u"3 / 1000");
}

// What the user built with the commands is what the close with Yes stores: reloading
// the menu file and the registration gives the same tree and entries.
TEST_F(Commands, TheBuiltMenuIsWhatTheCloseStores) {
    // One node flattened for comparison. operator< compares only the text, and the sort of whole
    // subtrees uses it.
    struct Line {
        int level;
        std::u16string text, group, title, first;
        bool operator==(const Line&) const = default;
        bool operator<(const Line& o) const { return text < o.text; }
    };
    // One subtree per top-level node; the registry lists the top level in name order. A
    // group's member slots are filled at the save.
    auto shape = [] {
        std::vector<std::vector<Line>> trees;
        // Each level-1 node opens a new subtree, and the nodes that GetNext visits below it join
        // that subtree. There is no walk when Root is missing.
        for (TreeNode* n = Root() ? Root()->FirstChild() : nullptr; n; n = MenuTreeUtil().GetNext(n)) {
            const MenuEntry* e = FindMenuIndex(n->Key()) >= 0 ? &EntryOf(n) : nullptr;
            if (n->Level() == 1) trees.emplace_back();
            // Nodes without an entry get empty fields. A batch group's first parameter is left out
            // because its member slots are filled only at the save.
            trees.back().push_back({n->Level(), n->Text(), e ? e->Group : u"", e ? e->Title : u"",
                                    e && e->Style != u"BAT" ? e->Parameter[0] : u""});
        }
        std::sort(trees.begin(), trees.end());
        return trees;
    };
    BuildMenu();
    TreeMenu().SetSelectedItem(a);
    ASSERT_TRUE(TreeMenu_AfterLabelEdit(u"わたしの検索"));
    TreeMenu().SetSelectedItem(Root());
    Menu_Sample_Click(3);
    TreeMenu().SetSelectedItem(Root());
    TreeMenu_OLEDragDrop({u"/opt/notes.txt"});
    TreeMenu_MouseDown(kLeftButton, b);
    TreeMenu_MouseMove(kLeftButton, 0);
    TreeMenu_DragOver(g);
    TreeMenu_DragDrop();
    const auto built = shape();
    ASSERT_EQ(built.size(), 4u);  // A, G with M1, M2 and B, the sample with two, the file
    size_t lines = 0;
    for (const auto& tree : built) lines += tree.size();
    // The nine lines are A; G with M1, M2 and B; the sample group with its two members; and the
    // dropped file.
    EXPECT_EQ(lines, 9u);

    Prompts().SetNextAnswer(MsgResult::Yes);
    // The Yes answer saves and ends the program, which QueryUnload reports by throwing
    // ProgramEnded.
    EXPECT_THROW(QueryUnload(false), app::ProgramEnded);
    const fs::path scripts = folders::ToPath(DataFolder) / "Script";
    // The save leaves four files in the Script folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scripts), fs::directory_iterator()), 4);

    Start(u"");
    // Start reads back what the close stored, and its shape must equal what was built.
    EXPECT_EQ(shape(), built);

    RemoveAllMenus();  // leaves no registration behind for the other tests
    SaveMenus(u"");
}

}  // namespace
}  // namespace kb::FormMain
