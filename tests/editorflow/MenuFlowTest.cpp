// The editor from an empty data folder, the way a user builds a menu: presets added and
// edited through the trees and the parameter panel, a sample batch group, an entry
// dragged into a group, then closed with Yes. The menu file, the scripts and the
// registration hold exactly what was built, the next start shows it again, and the browser
// stand-in's right-click opens what the editor's own browse opened.
#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <filesystem>

#include "editor/FormMainCommands.h"
#include "editor/PictureControls.h"
#include "editor/QtText.h"
#include "editor/TreeItemModel.h"
#include "engine/IeMenu.h"
#include "forms/FormMainCommands.h"
#include "forms/FormMainPresetTree.h"
#include "platform/CodePage.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editorflow/EditorFlow.h"
#include "tests/endtoend/StandIn.h"

namespace kb::test {
namespace {

namespace fs = std::filesystem;

// What the user has to hand: an opener in place of xdg-open that writes down what it was
// asked to open, so that the editor's browse can be compared with the browser's right-click.
class MenuFlow : public EditorFlow {
protected:
    void SetUp() override {
        EditorFlow::SetUp();
        InstallOpenerLog(bin_ / "xdg-open");
    }
    // The addresses the editor opened, in order.
    std::vector<std::u16string> OpenedByTheEditor() const {
        std::vector<std::u16string> lines;
        for (const std::string& line : OpenerLog(log_)) lines.push_back(FromUtf8(line));
        return lines;
    }
    // The addresses the stand-in's right-click opened (and the windows it opened them in).
    static std::vector<std::u16string> OpenedByTheBrowser(const std::u16string& entryText, const std::u16string& selection,
                                                          std::vector<std::u16string>* targets = nullptr) {
        PageClick click;
        click.event = "MenuExtTextSelect";
        click.selection = selection;
        click.url = u"http://page.example/";
        click.title = u"題";
        std::vector<std::u16string> opened;
        for (const Record& r : RightClick(entryText, click))
            if (r.size() >= 3 && r[0] == u"open") {
                opened.push_back(r[1].substr(0, r[1].find_last_not_of(u"\r\n") + 1));
                if (targets) targets->push_back(r[2]);
            }
        return opened;
    }

    // User actions on the window.
    static void ClickNode(QTreeView* view, const TreeNode* node, Qt::MouseButton button = Qt::LeftButton) {
        ASSERT_NE(node, nullptr);
        QTest::mouseClick(view->viewport(), button, {}, NodeCenter(view, node));
    }
    // A preset picked in the preset tree and added under the menu tree's `at`.
    static TreeNode* AddPreset(editor::FormMainWindow& window, TreeNode* at, std::u16string_view group,
                               std::u16string_view title) {
        ClickNode(window.TreeMenu(), at);
        ClickNode(window.TreeProj(), PresetNode(group, title));
        Click(window.CommandAdd());
        return TreeMenu().SelectedItem();
    }
    // A node of the menu tree clicked, which shows it in the panel.
    static void Show(editor::FormMainWindow& window, const TreeNode* node) {
        ClickNode(window.TreeMenu(), node);
    }
    static void ClickButton(QToolBar* bar, QAction* action) {
        EXPECT_NE(action, nullptr);
        if (action) Click(bar->widgetForAction(action));
    }
    static void Browse(editor::FormMainWindow& window) {
        ClickButton(window.TBar(), window.ToolbarButton(u"ブラウズ"_qs));
    }
    // Text typed into a box: clicked into, then the input method commits the text (how
    // Japanese arrives from the keyboard) to what holds the focus.
    static void Type(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        Click(edit);
        TypeText(text);
    }
    static void TypeSearchText(editor::FormMainWindow& window, const QString& text) {
        Click(window.ComboSearch()->lineEdit());
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        TypeText(text);
    }
    template <typename W>
    static W* Row(editor::FormMainWindow& window, const char* array, int k) {
        return window.findChild<W*>(QString::fromLatin1(array) + u'_' + QString::number(k));
    }
    static TreeNode* Root() { return TreeMenu().Find(u"Root"); }

    // An item of a popup menu clicked.
    static void ClickItem(QMenu* menu, const QString& name) {
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        QAction* item = menu->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // A sample batch group chosen from the menu tree's popup, opened on "Root".
    static TreeNode* AddSampleGroup(editor::FormMainWindow& window, int sample) {
        ClickNode(window.TreeMenu(), Root(), Qt::RightButton);
        QMenu* popup = window.MenuMenu();
        // The pointer rests on the submenu's item and the right arrow opens it.
        QAction* samples = popup->findChild<QAction*>(u"MenuMenu_%1"_qs.arg(FormMain::kMenuMenuSamples));
        EXPECT_NE(samples, nullptr);
        if (!samples) return nullptr;
        QTest::mouseMove(popup, popup->actionGeometry(samples).center());
        PressKey(Qt::Key_Right);
        ClickItem(popup->findChild<QMenu*>(u"Menu_Sample"_qs), u"Menu_Sample_%1"_qs.arg(sample));
        if (popup->isVisible()) popup->hide();
        return TreeMenu().SelectedItem();
    }
    // A node dragged with the mouse and dropped on another. The press and the move past the
    // drag distance start the drag; the offscreen platform carries no drag of its own, so
    // the events the window system delivers over the target follow, with the tree's data.
    static void DragNode(editor::FormMainWindow& window, const TreeNode* node, const TreeNode* onto) {
        QWidget* viewport = window.TreeMenu()->viewport();
        const QPoint from = NodeCenter(window.TreeMenu(), node);
        const QPoint to = NodeCenter(window.TreeMenu(), onto);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(0, QApplication::startDragDistance() + 2));
        QMimeData data;
        data.setData(QString::fromLatin1(editor::FormMainCommands::kNodeMime), editor::ToQString(node->Key()).toUtf8());
        QDragEnterEvent enter(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(QPointF(to), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
    }

    fs::path bin_ = Data().parent_path().parent_path() / "bin";
    fs::path log_ = Data().parent_path().parent_path() / "opened.log";
    ScopedEnv path_{"PATH", (bin_.string() + ":" + std::getenv("PATH")).c_str()};
    ScopedEnv logVariable_{"KB_OPEN_LOG", log_.c_str()};
};

TEST_F(MenuFlow, AnAddedAndEditedPresetIsSavedRegisteredShownAgainAndRightClicked) {
    const QString typed = u"新語"_qs;
    std::u16string entryText;
    Answer({QMessageBox::Yes});
    EXPECT_EQ(Run({}, [&](editor::FormMainWindow& window) {
                  TreeNode* added = AddPreset(window, Root(), u"YAHOO", u"辞書検索");
                  ASSERT_NE(added, nullptr);
                  entryText = added->Text();
                  EXPECT_EQ(StatusPanel(window, 1), u"1 / 32"_qs);
                  Show(window, added);
                  // The first parameter typed into, the second one's list moved one down,
                  // the entry opened in the same window.
                  Type(Row<QLineEdit>(window, "TextPara", 0), typed);
                  QComboBox* choice = Row<QComboBox>(window, "ComboPara", 1);
                  ASSERT_NE(choice, nullptr);
                  Click(choice);  // opens its list
                  PressKey(Qt::Key_Down);
                  PressKey(Qt::Key_Return);
                  EXPECT_EQ(choice->currentIndex(), 1);
                  ClickButton(window.TBarCtxt(), window.TBarCtxt()->findChild<QAction*>(u"開く：同じウィンドウ"_qs));
                  // The editor's own browse of the entry for a search text.
                  TypeSearchText(window, u"辞書"_qs);
                  Browse(window);
                  CloseWindow(window);
              }),
              0);
    ASSERT_EQ(Boxes().size(), 1u);

    const auto entries = EntriesOf(Data() / "Menu.INI");
    ASSERT_EQ(entries.size(), 1u);
    const MenuEntry& entry = entries[0];
    EXPECT_EQ(entry.Text, entryText);
    EXPECT_EQ(entry.Group, u"YAHOO");
    EXPECT_EQ(entry.Title, u"辞書検索");
    EXPECT_EQ(entry.Parameter[0], u"新語");
    EXPECT_EQ(entry.OpenMode, OpenMode::SameWindow);
    EXPECT_EQ((std::vector<std::pair<std::u16string, int>>{{entryText, 0}}), Registered());
    EXPECT_TRUE(fs::exists(Data() / "Script" / "Script_000.htm"));

    // The browser's right-click on the saved entry opens what the browse opened.
    const auto browsed = OpenedByTheEditor();
    ASSERT_EQ(browsed.size(), 1u);
    std::vector<std::u16string> targets;
    EXPECT_EQ(OpenedByTheBrowser(entryText, u"辞書", &targets), browsed);
    EXPECT_EQ(targets, std::vector<std::u16string>{u"_self"});  // the same window, as chosen

    // The next start shows the entry with the same values.
    Answer({QMessageBox::No});
    EXPECT_EQ(Run({},
                  [&](editor::FormMainWindow& window) {
                      ASSERT_EQ(TreeMenu().Find(entry.Key)->Text(), entryText);
                      ClickNode(window.TreeMenu(), TreeMenu().Find(entry.Key));
                      EXPECT_EQ(Row<QLineEdit>(window, "TextPara", 0)->text(), typed);
                      EXPECT_EQ(Row<QComboBox>(window, "ComboPara", 1)->currentIndex(), 1);
                      EXPECT_TRUE(window.TBarCtxt()->findChild<QAction*>(u"開く：同じウィンドウ"_qs)->isChecked());
                      CloseWindow(window);
                  }),
              0);
    EXPECT_EQ(EntriesOf(Data() / "Menu.INI"), entries);
}

TEST_F(MenuFlow, NoDropsTheEntriesAddedSinceTheStart) {
    Answer({QMessageBox::No});
    EXPECT_EQ(Run({}, [](editor::FormMainWindow& window) {
                  ASSERT_NE(AddPreset(window, Root(), u"YAHOO", u"辞書検索"), nullptr);
                  EXPECT_EQ(StatusPanel(window, 1), u"1 / 32"_qs);
                  CloseWindow(window);
              }),
              0);
    EXPECT_TRUE(fs::exists(Data() / "SYSTEM.INI"));
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI"));
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(fs::is_empty(Data() / "Script"));
    Answer({QMessageBox::No});
    EXPECT_EQ(Run({}, [](editor::FormMainWindow& window) {
                  EXPECT_EQ(StatusPanel(window, 1), u"0 / 32"_qs);
                  CloseWindow(window);
              }),
              0);
}

TEST_F(MenuFlow, ASampleGroupWithADraggedInEntryOpensEveryMemberWhenRightClicked) {
    std::u16string groupText;
    std::vector<std::u16string> memberTexts;
    Answer({QMessageBox::Yes});
    EXPECT_EQ(Run({}, [&](editor::FormMainWindow& window) {
                  TreeNode* group = AddSampleGroup(window, 3);  // two auction searches
                  ASSERT_NE(group, nullptr);
                  ASSERT_EQ(group->Children().size(), 2u);
                  TreeNode* entry = AddPreset(window, Root(), u"YAHOO", u"辞書検索");
                  ASSERT_NE(entry, nullptr);
                  ASSERT_EQ(entry->Parent(), Root());
                  DragNode(window, entry, group);
                  ASSERT_EQ(entry->Parent(), group);
                  EXPECT_EQ(StatusPanel(window, 1), u"1 / 32"_qs);
                  groupText = group->Text();
                  for (const TreeNode* member : group->Children()) memberTexts.push_back(member->Text());
                  // The editor's browse of the group opens each member.
                  Show(window, group);
                  TypeSearchText(window, u"万年筆"_qs);
                  Browse(window);
                  CloseWindow(window);
              }),
              0);
    ASSERT_EQ(memberTexts.size(), 3u);
    EXPECT_EQ(memberTexts[2], u"Yahoo!辞書検索");

    // Saved as the group with its three members, the group alone registered.
    const auto entries = EntriesOf(Data() / "Menu.INI");
    ASSERT_EQ(entries.size(), 4u);
    const auto group = std::find_if(entries.begin(), entries.end(), [](const MenuEntry& e) { return e.Style == u"BAT"; });
    ASSERT_NE(group, entries.end());
    EXPECT_EQ(group->Text, groupText);
    int members = 0;
    for (int k = 0; k < kParameterSlots; ++k) members += group->FlagUse[k] ? 1 : 0;
    EXPECT_EQ(members, 3);
    EXPECT_EQ(Registered(), (std::vector<std::pair<std::u16string, int>>{{groupText, static_cast<int>(group - entries.begin())}}));

    // The browser's right-click on the group opens each member's address, as the browse did.
    const auto browsed = OpenedByTheEditor();
    ASSERT_EQ(browsed.size(), 3u);
    EXPECT_EQ(OpenedByTheBrowser(groupText, u"万年筆"), browsed);
}

}  // namespace
}  // namespace kb::test
