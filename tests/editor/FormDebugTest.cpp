/*
 * Drives the developer window that appears when the program is started under the title Kestrelbay
 * Vestrum, but not under plain Kestrelbay. Tests run through the shared EditorWindowTest fixture,
 * start the program with StartWith, then check the window's controls and its docking beside the
 * main window. They also cover the menu grid's model and tooltips, selecting an entry by
 * double-click, and the text boxes that mirror the engine's log, address and analysis text. A last
 * test runs GridTableModel alone under QAbstractItemModelTester.
 */
#include "editor/FormDebug.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "editor/ControlFunctions.h"
#include "editor/GridTableModel.h"
#include "editor/QtPrompt.h"
#include "editor/QtText.h"
#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "forms/FormDebug.h"
#include "forms/FormDebugGrid.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TestSupport.h"

namespace kb::editor {
namespace {

class FormDebugTest : public test::EditorWindowTest {
protected:
    // Runs the editor start-up with an empty command line under the given title, then shows the
    // main window, which the docking and mouse checks need.
    void StartShown(const char16_t* title) {
        StartWith(u"", title);
        window->show();
    }
    // FormDebugOf returns null unless the developer title was used.
    FormDebugWindow* StartDeveloperEdition() {
        StartShown(u"Kestrelbay Vestrum");
        return FormDebugOf(window.get());
    }
    template <typename W = QWidget>
    static W* Control(FormDebugWindow* debug, const char* name) {
        return debug->findChild<W*>(QString::fromLatin1(name));
    }
    // Adds two batch groups under the menu tree's Root: a short one, and a long one whose text
    // needs a tooltip to be read whole.
    static void AddEntries() {
        TreeNode* root = TreeMenu().Find(u"Root");
        ASSERT_NE(AddBatchGroup(root, u"短い"), nullptr);
        ASSERT_NE(AddBatchGroup(root, u"とても長いテキストのバッチグループ、列の幅には収まらない"), nullptr);
    }
};

TEST_F(FormDebugTest, ShownBesideTheMainWindowInTheDeveloperEditionOnly) {
    StartShown(u"Kestrelbay");
    EXPECT_EQ(FormDebugOf(window.get()), nullptr);
    EXPECT_FALSE(FormDebug::Visible());
    // A new window and host replace the first ones, built the same way SetUp builds them, so the
    // second start gets a window of its own.
    window.reset();

    window = std::make_unique<FormMainWindow>();
    host = std::make_shared<test::WindowHost>(window.get());
    InstallEditorHost(host);
    FormDebugWindow* debug = StartDeveloperEdition();
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->isVisible());
    EXPECT_FALSE(debug->isModal());
    EXPECT_TRUE(FormDebug::Visible());
    EXPECT_EQ(debug->windowTitle(), u"DEBUG"_qs);
    for (const char* name : {"ListPull", "GridMenu", "Label1", "CommandBrowse", "TextUrl", "TextTool", "TextCons"})
        EXPECT_NE(Control(debug, name), nullptr) << name;
    EXPECT_EQ(Control<QLabel>(debug, "Label1")->text(), u"There is no Menu!"_qs);
    QMenu* tool = debug->menuBar()->findChild<QMenu*>(u"Menu_Tool"_qs);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->title(), u"ツール"_qs);
    ASSERT_EQ(tool->actions().size(), 1);
    EXPECT_EQ(tool->actions()[0]->text(), u"検索サイト解析"_qs);

    // Docked: right of the main window, same top and outer height, at every move.
    window->setGeometry(40, 30, 700, 520);
    // The right() edge is inclusive, hence the + 1 to sit just past it.
    EXPECT_EQ(debug->frameGeometry().left(), window->frameGeometry().right() + 1);
    EXPECT_EQ(debug->frameGeometry().top(), window->frameGeometry().top());
    EXPECT_EQ(debug->frameGeometry().height(), window->frameGeometry().height());
    window->move(10, 10);
    EXPECT_EQ(debug->frameGeometry().left(), window->frameGeometry().right() + 1);

    // Closing the main window takes the developer window away.
    window->hide();
    EXPECT_FALSE(debug->isVisible());
    EXPECT_FALSE(FormDebug::Visible());
}

TEST_F(FormDebugTest, TheGridFollowsTheMenuAndTheLabelShowsWhenItIsEmpty) {
    FormDebugWindow* debug = StartDeveloperEdition();
    ASSERT_NE(debug, nullptr);
    GridView* grid = debug->GridMenu();
    // With no menu entries the grid is hidden and Label1 shows its message instead.
    EXPECT_TRUE(grid->isHidden());
    EXPECT_TRUE(Control(debug, "Label1")->isVisible());

    AddEntries();
    EXPECT_FALSE(grid->isHidden());
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The model leaves out the grid's fixed row 0 and column 0, which become the headers, so the
    // two entries are model rows 0 and 1. Model index (1, 0) is grid row 2, column 1.
    ASSERT_EQ(grid->model()->columnCount(), 58);
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), u"とても長いテキストのバッチグループ、列の幅には収まらない"_qs);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), u"　　　　　　　　　テキスト　　　　　　　　　"_qs);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical).toString(), u"1"_qs);
    // Section sizes are in pixels.
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(8), 32);  // a parameter column

    RemoveAllMenus();
    EXPECT_TRUE(grid->isHidden());
}

TEST_F(FormDebugTest, TheTooltipIsTheWholeTextOfTheCellUnderTheMouse) {
    FormDebugWindow* debug = StartDeveloperEdition();
    ASSERT_NE(debug, nullptr);
    AddEntries();
    GridView* grid = debug->GridMenu();
    const GridModel& model = FormDebug::GridMenu();
    // Grid positions are in twips, and dividing by twips per pixel gives pixels. centre gives the
    // pixel middle of a grid cell, counting the fixed row and column.
    const int tx = Screen().TwipsPerPixelX, ty = Screen().TwipsPerPixelY;
    auto centre = [&](int row, int col) {
        return QPoint((model.ColPos(col) + model.ColWidth(col) / 2) / tx, (model.RowPos(row) + model.RowHeight(row) / 2) / ty);
    };
    // Sends a plain mouse move to target at the grid point mapped into target's coordinates, then
    // reads the tooltip the grid set in response.
    auto moveTo = [&](QWidget* target, QPoint inGrid) {
        QMouseEvent move(QEvent::MouseMove, QPointF(target->mapFrom(grid, inGrid)), QPointF(grid->mapToGlobal(inGrid)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        return grid->toolTip();
    };
    // Grid row 2, column 1 holds the long group's text, and grid row 1, column 8 holds BAT.
    EXPECT_EQ(moveTo(grid->viewport(), centre(2, 1)), u"とても長いテキストのバッチグループ、列の幅には収まらない"_qs);
    EXPECT_EQ(moveTo(grid->viewport(), centre(1, 8)), u"BAT"_qs);
    // Over the header row and over the number column: nothing.
    EXPECT_EQ(moveTo(grid->horizontalHeader(), centre(0, 1)), QString());
    EXPECT_EQ(moveTo(grid->verticalHeader(), centre(1, 0)), QString());

    // Scrolled to the right, the same place shows another column.
    grid->horizontalScrollBar()->setValue(7);
    // A scroll bar value of 7 makes column 8 the leftmost scrolled column. A point 2 pixels right
    // of fixed column 0 therefore lies over column 8 and shows BAT again.
    EXPECT_EQ(model.LeftCol(), 8);
    EXPECT_EQ(moveTo(grid->viewport(), QPoint(model.ColPos(0) / tx + model.ColWidth(0) / tx + 2, centre(1, 1).y())),
              u"BAT"_qs);
}

TEST_F(FormDebugTest, ADoubleClickShowsThatEntryInTheMainWindow) {
    FormDebugWindow* debug = StartDeveloperEdition();
    ASSERT_NE(debug, nullptr);
    AddEntries();
    GridView* grid = debug->GridMenu();
    // Model index (1, 2) is grid row 2, column 3, in the second entry's row.
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    FormMain::PresetTreeActive = true;  // a preset was clicked last
    // A single click comes before the double click, as with a real mouse.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The browse button now runs the shown entry, not the preset.
    EXPECT_FALSE(FormMain::PresetTreeActive);
    const TreeNode* selected = TreeMenu().SelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Key(), Menus[1].Key);
    // The panel shows that entry.
    EXPECT_EQ(FormMain::Panel().ShownKey, Menus[1].Key);
}

TEST_F(FormDebugTest, TheLogTheAddressAndTheAnalysisBoxFollowTheEngine) {
    FormDebugWindow* debug = StartDeveloperEdition();
    ASSERT_NE(debug, nullptr);
    WriteDebugLog(u"一行目", false);
    WriteDebugLog(u"二行目", false);
    // The TextCons box mirrors FormDebug::TextCons().Text with CR LF line ends turned into LF, and
    // the two lines written last end it.
    EXPECT_EQ(Control<QPlainTextEdit>(debug, "TextCons")->toPlainText(),
              ToQString(FormDebug::TextCons().Text).replace(u"\r\n"_qs, u"\n"_qs));
    EXPECT_TRUE(Control<QPlainTextEdit>(debug, "TextCons")->toPlainText().endsWith(u"一行目\n二行目"_qs));

    FormDebug::ShowUrl(u"https://example.com/?q=1");
    EXPECT_EQ(Control<QPlainTextEdit>(debug, "TextUrl")->toPlainText(), u"https://example.com/?q=1"_qs);

    // Editing goes the other way: text set in the TextTool box is copied into
    // FormDebug::TextTool().Text.
    Control<QPlainTextEdit>(debug, "TextTool")->setPlainText(u"<select name=a></select>"_qs);
    EXPECT_EQ(FormDebug::TextTool().Text, u"<select name=a></select>");
}

TEST_F(FormDebugTest, CtrlAloneWithASelectsAllInTheAddressAndTheAnalysisBox) {
    FormDebugWindow* debug = StartDeveloperEdition();
    ASSERT_NE(debug, nullptr);
    test::ShowActive(debug);
    for (const char* name : {"TextUrl", "TextTool"}) {
        auto* box = Control<QPlainTextEdit>(debug, name);
        box->setPlainText(u"first line\nsecond"_qs);
        // Clicked into, the caret moved three characters in from the start.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), box) << name;
        test::PressKey(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i) test::PressKey(Qt::Key_Right);
        ASSERT_EQ(box->textCursor().position(), 3) << name;
        // Ctrl+Shift+A must leave no selection; only Ctrl with A alone selects all the text.
        test::PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(box->textCursor().hasSelection()) << name;
        test::PressKey(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box->textCursor().selectedText().size(), box->toPlainText().size()) << name;
    }
}

// The tester checks the model's signals each time the grid under it changes. Grid row 0 and column
// 0 become headers, so a grid of 3 rows by 4 columns gives a 2 by 3 model, and grid cell (1, 1) is
// model index (0, 0). Cutting the grid to one row leaves no model rows.
TEST(GridTableModel, FollowsTheGridUnderTheModelTester) {
    test::EnsureOffscreenApplication();
    GridModel grid;
    GridTableModel model(grid);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.SetCols(4);
    grid.SetRows(3);
    grid.SetTextMatrix(0, 2, u"head");
    grid.SetTextMatrix(2, 0, u"side");
    grid.SetTextMatrix(1, 1, u"cell");
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), u"head"_qs);
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), u"side"_qs);
    EXPECT_EQ(model.index(0, 0).data().toString(), u"cell"_qs);
    grid.SetRows(1);
    EXPECT_EQ(model.rowCount(), 0);
    // A leading > in a format column makes that column right-aligned. After AddItem adds a row,
    // model column 1 is grid column 2, ">c".
    grid.SetFormatString(u"a|<b|>c");
    grid.AddItem(u"0\tx\ty");
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    // SetCol and SetRow pick grid cell (1, 1), which is model index (0, 0), as the cell
    // SetCellBackColor colours.
    grid.SetCol(1);
    grid.SetRow(1);
    grid.SetCellBackColor(0x0000FF);  // red, as the grid's colours are 0x00BBGGRR
    EXPECT_EQ(model.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
}

}  // namespace
}  // namespace kb::editor
