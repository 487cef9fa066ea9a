// The main window's commands driven through its widgets offscreen: clicks, keys, the
// popups, the in-place rename, node drags and file drops end in the engine's models.
#include "editor/FormMainCommands.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

#include "editor/FormMain.h"
#include "editor/PictureControls.h"
#include "editor/QtPrompt.h"
#include "editor/QtText.h"
#include "editor/TreeItemModel.h"
#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Startup.h"
#include "forms/FormMainCommands.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::editor {
namespace {

namespace fs = std::filesystem;
using test::Prompts;

class WindowCommands : public test::EditorWindowTest {
protected:
    void SetUp() override {
        test::InstallOpenerLog(dir.path() / "bin" / "xdg-open");
        FormMain::ResetTrees();
        EditorWindowTest::SetUp();
    }
    void TearDown() override {
        EditorWindowTest::TearDown();
        ResetCurrentPreset();
        Prompts().Clear();
    }
    void StartWith(const std::u16string& line) {
        FormMain::ResetPanel();
        EditorWindowTest::StartWith(line);
        test::ShowActive(window.get());
        Prompts().Clear();
    }

    QTreeView* Proj() const { return window->TreeProj(); }
    QTreeView* Menu() const { return window->TreeMenu(); }
    FormMainCommands* Commands() const { return window->findChild<FormMainCommands*>(); }
    void Click(QTreeView* view, const TreeNode* node, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(view->viewport(), button, {}, test::NodeCenter(view, node));
    }
    // A preset clicked in the preset tree, then the add button.
    TreeNode* AddByMouse(std::u16string_view group, std::u16string_view title) {
        TreeNode* preset = test::PresetNode(group, title);
        EXPECT_NE(preset, nullptr);
        Click(Proj(), preset);
        QTest::mouseClick(window->CommandAdd(), Qt::LeftButton);
        return TreeMenu().SelectedItem();
    }
    TreeNode* Root() const { return TreeMenu().Find(u"Root"); }
    QString StatusCount() const {
        return window->findChild<QLabel*>(u"SBar_Panel1"_qs)->text();
    }
    std::vector<std::string> Opened() const { return test::OpenerLog(log); }
    // Sends a drag of `data` over `node` (nullptr: the tree's empty space) and, with
    // `drop`, drops it there; true when the tree accepted the position.
    bool DragTo(QMimeData* data, const TreeNode* node, bool drop) {
        QWidget* viewport = Menu()->viewport();
        const QPoint pos = node ? test::NodeCenter(Menu(), node) : QPoint(5, viewport->height() - 2);
        QDragEnterEvent enter(pos, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(pos, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        const bool accepted = move.isAccepted();
        if (drop) {
            QDropEvent dropped(QPointF(pos), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &dropped);
        }
        return accepted;
    }

    test::TempDir dir;
    fs::path log = dir.path() / "opened.log";
    test::ScopedEnv path{"PATH", (dir.path() / "bin").c_str()};
    test::ScopedEnv logEnv{"KB_OPEN_LOG", log.c_str()};
};

TEST_F(WindowCommands, AClickedPresetIsAddedByTheButtonAndCounted) {
    StartWith(u"");
    TreeNode* added = AddByMouse(u"YAHOO", u"検索");
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0].Title, u"検索");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), Root());
    EXPECT_EQ(TreeItemModel::NodeOf(Menu()->currentIndex()), added);
    EXPECT_EQ(StatusCount(), u"1 / 32"_qs);
    // A double click (the platform's press and release, then the double click) adds the
    // preset under the selected node too.
    const QPoint other = test::NodeCenter(Proj(), test::PresetNode(u"YAHOO", u"画像検索"));
    QTest::mouseClick(Proj()->viewport(), Qt::LeftButton, {}, other);
    QTest::mouseDClick(Proj()->viewport(), Qt::LeftButton, {}, other);
    EXPECT_EQ(Menus.size(), 2u);
    EXPECT_EQ(StatusCount(), u"2 / 32"_qs);
}

TEST_F(WindowCommands, TheMenuPopupFollowsTheTableAndRunsItsItems) {
    StartWith(u"");
    TreeNode* entry = AddByMouse(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(Root());
    TreeNode* group = AddBatchGroup(Root(), u"G");
    TreeMenu().SetSelectedItem(group);
    TreeNode* member = AddByMouse(u"YAHOO", u"画像検索");
    ASSERT_EQ(member->Parent(), group);

    QMenu* popup = window->MenuMenu();
    for (TreeNode* node : {Root(), group, entry, member}) {
        Click(Menu(), node, Qt::RightButton);
        EXPECT_EQ(TreeMenu().SelectedItem(), node);
        ASSERT_TRUE(popup->isVisible());
        const FormMain::MenuMenuEnabled expected = FormMain::MenuMenuEnabledFor(node);
        for (int i = 0; i < FormMain::kMenuMenuItems; ++i)
            EXPECT_EQ(popup->actions()[i]->isEnabled(), expected[i]) << ToUtf8(node->Key()) << " item " << i;
        popup->hide();
    }
    // Copy on the member: the copy follows it inside the group.
    Click(Menu(), member, Qt::RightButton);
    popup->findChild<QAction*>(u"MenuMenu_0"_qs)->trigger();
    popup->hide();
    ASSERT_EQ(group->Children().size(), 2u);
    EXPECT_EQ(group->Children()[1]->Text(), member->Text() + u"のコピー");
    // A sample group from the submenu, on "Root".
    Click(Menu(), Root(), Qt::RightButton);
    window->findChild<QAction*>(u"Menu_Sample_3"_qs)->trigger();
    popup->hide();
    TreeNode* sample = TreeMenu().SelectedItem();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Text(), u"オークション横断検索");
    EXPECT_EQ(sample->Children().size(), 2u);
    EXPECT_TRUE(Menu()->isVisible());
    EXPECT_EQ(StatusCount(), u"3 / 32"_qs);
}

TEST_F(WindowCommands, DeleteRemovesAndF2RenamesInPlace) {
    StartWith(u"");
    TreeNode* first = AddByMouse(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(Root());
    TreeNode* second = AddByMouse(u"YAHOO", u"画像検索");
    const std::u16string key = second->Key();

    Click(Menu(), first);
    test::PressKey(Qt::Key_F2);
    QLineEdit* editor = Commands()->LabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    test::TypeText(u"新しい名前"_qs);  // in place of the whole old text, which the edit starts with selected
    test::PressKey(Qt::Key_Return);
    EXPECT_EQ(Commands()->LabelEditor(), nullptr);
    EXPECT_EQ(first->Text(), u"新しい名前");
    EXPECT_EQ(Menus.at(FindMenuIndex(first->Key())).Text, u"新しい名前");

    // Emptied: refused with a notice; Escape: nothing changes.
    test::PressKey(Qt::Key_F2);
    test::PressKey(Qt::Key_Delete);
    test::PressKey(Qt::Key_Enter);  // the keypad's
    EXPECT_EQ(first->Text(), u"新しい名前");
    EXPECT_EQ(Prompts().Shown().size(), 1u);
    test::PressKey(Qt::Key_F2);
    test::TypeText(u"捨てる"_qs);
    test::PressKey(Qt::Key_Escape);
    EXPECT_EQ(first->Text(), u"新しい名前");

    // F2 on "Root" starts no edit.
    Click(Menu(), Root());
    test::PressKey(Qt::Key_F2);
    EXPECT_EQ(Commands()->LabelEditor(), nullptr);

    Click(Menu(), first);
    test::PressKey(Qt::Key_Delete);
    ASSERT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Menus[0].Key, key);
    EXPECT_EQ(StatusCount(), u"1 / 32"_qs);
}

// A name of any length in the rename box: shown whole, F2 then Enter keeps it, and the keys
// change exactly what they touch.
struct RenameCase {
    const char* name;
    test::BoxAction action;
    std::u16string expected;
};
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class LongNameRename : public WindowCommands, public ::testing::WithParamInterface<RenameCase> {};

const std::u16string kLongName = std::u16string(40000, u'n') + u"end";

TEST_P(LongNameRename, KeepsTheNameWhole) {
    StartWith(u"");
    TreeNode* entry = AddByMouse(u"YAHOO", u"検索");
    ASSERT_NE(entry, nullptr);
    Menus.at(FindMenuIndex(entry->Key())).Text = kLongName;  // as a menu file may hold it
    entry->SetText(kLongName);
    Click(Menu(), entry);
    test::PressKey(Qt::Key_F2);
    QLineEdit* editor = Commands()->LabelEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), ToQString(kLongName));
    test::Act(GetParam().action);
    test::PressKey(Qt::Key_Return);
    EXPECT_EQ(Commands()->LabelEditor(), nullptr);
    EXPECT_EQ(Menus.at(FindMenuIndex(entry->Key())).Text, GetParam().expected);
    EXPECT_EQ(entry->Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    , LongNameRename,
    ::testing::Values(RenameCase{"Unchanged", test::BoxAction::None, kLongName},
                      RenameCase{"TypedAtTheEnd", test::BoxAction::TypeAtTheEnd, kLongName + u"xyz"},
                      RenameCase{"BackspaceAtTheEnd", test::BoxAction::BackspaceAtTheEnd,
                                 kLongName.substr(0, kLongName.size() - 1)},
                      RenameCase{"PastedOver", test::BoxAction::PasteOver, std::u16string(40000, u'p')}),
    [](const auto& info) { return std::string(info.param.name); });

// The node a rename ends on is chosen, not shown: Enter (main or keypad) ends the edit and
// goes no further, so the panel keeps the entry it showed.
TEST_F(WindowCommands, EnterEndingARenameLeavesThePanelOnTheEntryItShowed) {
    StartWith(u"");
    TreeNode* first = AddByMouse(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(Root());
    TreeNode* second = AddByMouse(u"YAHOO", u"画像検索");
    Click(Menu(), first);
    int n = 0;
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        test::PressKey(Qt::Key_Down);
        ASSERT_EQ(TreeMenu().SelectedItem(), second);
        test::PressKey(Qt::Key_F2);
        ASSERT_NE(Commands()->LabelEditor(), nullptr);
        const QString text = u"名前%1"_qs.arg(++n);
        test::TypeText(text);
        test::PressKey(enter);
        EXPECT_EQ(Commands()->LabelEditor(), nullptr);
        EXPECT_EQ(ToQString(second->Text()), enter == Qt::Key_Escape ? u"名前2"_qs : text);
        EXPECT_EQ(FormMain::Panel().ShownKey, first->Key()) << "after key " << enter;
        EXPECT_EQ(QApplication::focusWidget(), Menu());
        test::PressKey(Qt::Key_Up);
    }
}

// Keyboard alone: the arrow keys choose, Enter shows, the menu key opens the popup.
TEST_F(WindowCommands, TheKeyboardShowsNodesAndOpensThePopups) {
    StartWith(u"");
    TreeNode* first = AddByMouse(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(Root());
    TreeNode* second = AddByMouse(u"YAHOO", u"画像検索");
    Click(Menu(), first);
    test::PressKey(Qt::Key_Down);
    EXPECT_EQ(TreeMenu().SelectedItem(), second);
    EXPECT_EQ(FormMain::Panel().ShownKey, first->Key());
    test::PressKey(Qt::Key_Return);
    EXPECT_EQ(FormMain::Panel().ShownKey, second->Key());

    test::PressMenuKey();
    ASSERT_TRUE(window->MenuMenu()->isVisible());
    EXPECT_TRUE(window->findChild<QAction*>(u"MenuMenu_0"_qs)->isEnabled());
    test::PressKey(Qt::Key_Escape);
    EXPECT_FALSE(window->MenuMenu()->isVisible());

    Click(Proj(), test::PresetNode(u"YAHOO", u"辞書検索"));
    test::PressMenuKey();
    ASSERT_TRUE(window->MenuPreset()->isVisible());
    test::PressKey(Qt::Key_Down);  // onto its one item, add
    test::PressKey(Qt::Key_Return);
    EXPECT_FALSE(window->MenuPreset()->isVisible());
    EXPECT_EQ(Menus.size(), 3u);
}

// The tree's rules hold however the editor was started.
struct StartLine {
    const char* name;
    const char16_t* line;
};
void PrintTo(const StartLine& s, std::ostream* os) { *os << s.name; }
class WindowDrag : public WindowCommands, public ::testing::WithParamInterface<StartLine> {};

TEST_P(WindowDrag, NodesDragByTheTreeRules) {
    StartWith(GetParam().line);
    TreeNode* entry = AddByMouse(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(Root());
    TreeNode* group = AddBatchGroup(Root(), u"G");
    TreeMenu().SetSelectedItem(group);
    TreeNode* member = AddByMouse(u"YAHOO", u"画像検索");
    Prompts().Clear();

    auto startDrag = [&](TreeNode* node) {
        QTest::mousePress(Menu()->viewport(), Qt::LeftButton, {}, test::NodeCenter(Menu(), node));
        QTest::mouseRelease(Menu()->viewport(), Qt::LeftButton, {}, test::NodeCenter(Menu(), node));
        // The mouse move would begin a platform drag; its first step is the engine's.
        EXPECT_TRUE(FormMain::TreeMenu_MouseMove(FormMain::kLeftButton, 0));
    };
    auto nodeData = [](const TreeNode* node) {
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(FormMainCommands::kNodeMime), ToQString(node->Key()).toUtf8());
        return data;
    };

    // A group cannot go onto a member; onto a top-level entry it goes before it, never
    // into it (a group below the top level is registered by no save).
    startDrag(group);
    std::unique_ptr<QMimeData> groupData(nodeData(group));
    EXPECT_FALSE(DragTo(groupData.get(), member, true));
    EXPECT_EQ(group->Parent(), Root());
    EXPECT_EQ(member->Parent(), group);
    startDrag(group);
    EXPECT_TRUE(DragTo(groupData.get(), entry, true));
    EXPECT_EQ(group->Parent(), Root());
    EXPECT_EQ(group->Row(), 0);
    EXPECT_EQ(entry->Parent(), Root());

    // An entry onto the group becomes its last member, and is shown.
    startDrag(entry);
    std::unique_ptr<QMimeData> entryData(nodeData(entry));
    EXPECT_TRUE(DragTo(entryData.get(), group, true));
    EXPECT_EQ(entry->Parent(), group);
    EXPECT_EQ(entry->Row(), 1);
    EXPECT_EQ(FormMain::Panel().ShownKey, TreeMenu().SelectedItem()->Key());
    EXPECT_EQ(StatusCount(), u"1 / 32"_qs);
}

INSTANTIATE_TEST_SUITE_P(Starts, WindowDrag,
                         ::testing::Values(StartLine{"Plain", u""}, StartLine{"WithAKeyword", u"/keyword some words"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowCommands, FilesDroppedFromAFileManagerBecomeEntries) {
    StartWith(u"");
    const fs::path program = dir.path() / "tool";
    test::WriteBytes(program, "#!/bin/sh\n");
    fs::permissions(program, fs::perms::owner_all);
    const fs::path text = dir.path() / "readme.txt";
    test::WriteBytes(text, "x");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(program.string())),
                  QUrl::fromLocalFile(QString::fromStdString(text.string())), QUrl(u"https://example.jp/"_qs)});
    EXPECT_TRUE(DragTo(&data, nullptr, true));
    ASSERT_EQ(Menus.size(), 2u);
    EXPECT_EQ(Menus[0].Title, u"指定ファイル実行");
    EXPECT_EQ(Menus[0].Parameter[0], FromUtf8(program.string()));
    EXPECT_EQ(Menus[1].Title, u"指定ファイルを開く");
    EXPECT_EQ(Menus[1].Parameter[0], FromUtf8(text.string()));
    EXPECT_EQ(StatusCount(), u"2 / 32"_qs);
    // The panel shows the last new entry with the path it holds.
    EXPECT_EQ(FormMain::Panel().ShownKey, Menus[1].Key);
    auto* path = window->Draw()->findChild<QLineEdit*>(u"TextPara_0"_qs);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text(), QString::fromStdString(text.string()));
}

// The commands read the window's controls on every event they watch; the controls' last
// events, while the window takes them down, must find the commands gone already.
TEST_F(WindowCommands, TheCommandsGoBeforeTheControlsTheyWatch) {
    StartWith(u"");
    std::vector<QString> gone;
    for (QObject* object :
         std::initializer_list<QObject*>{Commands(), window->ComboSearch(), window->TBar(), Menu(), Proj(),
                                         window->findChild<QLabel*>(u"ImagePanelHelp_0"_qs)}) {
        ASSERT_NE(object, nullptr);
        QObject::connect(object, &QObject::destroyed, [&gone, name = object->objectName()] { gone.push_back(name); });
    }
    window.reset();
    ASSERT_EQ(gone.size(), 6u);
    EXPECT_EQ(gone.front(), u"FormMainCommands"_qs);
}

// A tree's tooltip is what the node says, never the key the program knows it by.
TEST_F(WindowCommands, TreeTooltipsShowTheNodesText) {
    StartWith(u"");
    TreeNode* entry = AddByMouse(u"YAHOO", u"検索");
    TreeNode* preset = test::PresetNode(u"YAHOO", u"画像検索");
    for (auto [view, node] : {std::pair{Menu(), entry}, std::pair{Proj(), preset}, std::pair{Menu(), Root()}}) {
        const QPoint at = test::NodeCenter(view, node);
        // What Qt sends the control under a resting mouse pointer.
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), ToQString(node->Text())) << ToUtf8(node->Key());
        QToolTip::hideText();
    }
}

TEST_F(WindowCommands, TheSearchBoxCleansItsTextAndEnterBrowses) {
    StartWith(u"/launcher");  // launcher mode shows a clicked preset in the panel
    Click(Proj(), test::PresetNode(u"YAHOO", u"検索"));
    ASSERT_TRUE(FormMain::PresetTreeActive);
    QComboBox* search = window->ComboSearch();
    QTest::mouseClick(search->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), search);  // the box holds the focus, not its line edit
    test::TypeText(u"kes\ntrel\t"_qs);
    EXPECT_EQ(FormMain::ComboSearch().Text, u"kestrel");
    EXPECT_EQ(search->currentText(), u"kestrel"_qs);
    // Pasted lines arrive as one line, without a blank in place of the breaks.
    QGuiApplication::clipboard()->setText(u"kes\r\ntrel"_qs);
    test::PressKey(Qt::Key_A, Qt::ControlModifier);
    test::PressKey(Qt::Key_Delete);
    test::PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(FormMain::ComboSearch().Text, u"kestrel");
    EXPECT_EQ(search->currentText(), u"kestrel"_qs);
    test::PressKey(Qt::Key_Return);
    auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("kestrel"), std::string::npos);
    ASSERT_EQ(search->count(), 1);
    EXPECT_EQ(search->itemText(0), u"kestrel"_qs);

    // The keypad's Enter browses and keeps the word as well.
    test::PressKey(Qt::Key_A, Qt::ControlModifier);
    test::TypeKeys("falcon");
    test::PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    opened = Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[1].find("falcon"), std::string::npos);
    ASSERT_EQ(search->count(), 2);
    EXPECT_EQ(search->itemText(0), u"falcon"_qs);
}

TEST_F(WindowCommands, ToolbarButtonsAndHelpPicturesRunTheirCommands) {
    StartWith(u"");
    AddByMouse(u"YAHOO", u"検索");
    TreeMenu().SetSelectedItem(Root());
    AddByMouse(u"YAHOO", u"画像検索");
    window->ToolbarButton(u"連番"_qs)->trigger();
    EXPECT_TRUE(Menus[0].Text.starts_with(u"0_"));
    EXPECT_TRUE(Menus[1].Text.starts_with(u"1_"));
    window->ToolbarButton(u"連番クリア"_qs)->trigger();
    EXPECT_FALSE(Menus[0].Text.starts_with(u"0_"));

    QTest::mouseClick(window->findChild<QLabel*>(u"ImagePresetHelp"_qs), Qt::LeftButton);
    EXPECT_EQ(Opened(), (std::vector<std::string>{ToUtf8(ProductSiteUrl()) + "/page02_Preset.htm"}));

    Prompts().SetNextAnswer(MsgResult::No);
    window->ToolbarButton(u"初期化"_qs)->trigger();
    EXPECT_EQ(Menus.size(), 2u);
    Prompts().SetNextAnswer(MsgResult::Yes);
    window->ToolbarButton(u"初期化"_qs)->trigger();
    EXPECT_TRUE(Menus.empty());
    EXPECT_EQ(StatusCount(), u"0 / 32"_qs);
}

}  // namespace
}  // namespace kb::editor
