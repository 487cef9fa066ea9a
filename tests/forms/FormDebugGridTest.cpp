/*
 * Checks the developer window's menu grid in two ways: the cells of one row built from a hand-made
 * MenuEntry, and the whole grid refreshed from a menu tree. The refresh tests build a tree in
 * SetUp, then call RefreshMenuGrid and follow the grid through menu edits, row selection and a
 * double-click back to the tree. Grid and window state persist between tests, so the fixture
 * resets them on both ends. Refresh acts only in the developer edition while the window is
 * visible.
 */
#include "forms/FormDebugGrid.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/IeMenuEdit.h"
#include "forms/FormDebug.h"
#include "platform/App.h"
#include "tests/engine/MenuFixture.h"

namespace kb {
namespace {

// An entry and the cells its row must show, by column.
struct GridRowCase {
    const char* name;
    MenuEntry entry;
    std::map<int, std::u16string> cells;
};
void PrintTo(const GridRowCase& c, std::ostream* os) { *os << c.name; }

// Fixed texts with the given context bits, open mode, version and insert slot. The default -1
// matches no slot, so no arrow is expected anywhere.
MenuEntry Entry(int16_t context, int32_t openMode, float version = 1.0f, int16_t insertAt = -1) {
    MenuEntry e;
    e.Text = u"検索";
    e.Group = u"検索エンジン";
    e.Title = u"ウェブ検索";
    e.Key = u"Context_0000";
    e.Style = u"URL";
    e.Context = context;
    e.OpenMode = openMode;
    e.Version = version;
    e.InsertPosition = insertAt;
    return e;
}

// Marks each listed slot used and sets its value. Unlisted slots stay unused but keep whatever
// Parameter already holds.
MenuEntry WithSlots(MenuEntry e, std::initializer_list<std::pair<int, std::u16string>> used) {
    for (const auto& [k, value] : used) {
        e.FlagUse[k] = true;
        e.Parameter[k] = value;
    }
    return e;
}

// A batch group whose used slots hold its members' numbers, with context TextSelect and version 0,
// which shows as 0.00.
MenuEntry BatchGroup() {
    MenuEntry e = WithSlots(Entry(ContextBit::TextSelect, 0, 0), {{0, u"0003"}, {1, u"0005"}});
    e.Text = u"まとめて";
    e.Group = u"SYSTEM";
    e.Title = u"BatchGroup";
    e.Key = u"Batch_0007";
    e.Style = u"BAT";
    return e;
}

class MenuGridRow : public ::testing::TestWithParam<GridRowCase> {};

TEST_P(MenuGridRow, ShowsEveryFieldInItsColumn) {
    const GridRowCase& c = GetParam();
    // Column 0 is the row number passed in (4 here), columns 1 to 8 are the entry's fields, and
    // from column 9 on there is one cell per parameter slot, 59 cells in all.
    const std::vector<std::u16string> cells = FormDebug::MenuGridCells(c.entry, 4);
    ASSERT_EQ(cells.size(), 59u);
    EXPECT_EQ(cells[0], u"4");
    for (const auto& [column, text] : c.cells) EXPECT_EQ(cells[column], text) << "column " << column;
    // The insertion arrow marks at most the one slot.
    for (int k = 0; k < kParameterSlots; ++k) {
        if (k != c.entry.InsertPosition) {
            EXPECT_EQ(cells[9 + k].find(u"←"), std::u16string::npos) << k;
        }
    }
}

// Context bits show as seven ○/× marks and the open mode as one full-width letter, with ？ for an
// unknown mode like 259. The version has two decimals, so 2.256 becomes 2.26. A slot cell is ○ or
// × followed by its value, and ← is appended on the insert slot even when that slot is unused.
INSTANTIATE_TEST_SUITE_P(
    MenuGrid, MenuGridRow,
    ::testing::Values(GridRowCase{"PlainEntry",
                                  Entry(ContextBit::Normal | ContextBit::Anchor, OpenMode::NewWindow),
                                  {{1, u"検索"},
                                   {2, u"検索エンジン"},
                                   {3, u"ウェブ検索"},
                                   {4, u"1.00"},
                                   {5, u"Context_0000"},
                                   {6, u"○××××○×"},
                                   {7, u"新"},
                                   {8, u"URL"},
                                   {9, u"×"},
                                   {58, u"×"}}},
                      GridRowCase{"EveryContextBit", Entry(0x7F, OpenMode::SameWindow), {{6, u"○○○○○○○"}, {7, u"自"}}},
                      GridRowCase{"NoContextBit", Entry(0, OpenMode::InternetExplorer), {{6, u"×××××××"}, {7, u"Ｉ"}}},
                      GridRowCase{"Firefox", Entry(1, OpenMode::Firefox), {{7, u"Ｆ"}}},
                      GridRowCase{"Opera", Entry(1, OpenMode::Opera), {{7, u"Ｏ"}}},
                      GridRowCase{"Chrome", Entry(1, OpenMode::GoogleChrome), {{7, u"Ｇ"}}},
                      GridRowCase{"Vivaldi", Entry(1, OpenMode::Vivaldi), {{7, u"Ｖ"}}},
                      GridRowCase{"UnknownOpenMode", Entry(1, 259), {{7, u"？"}}},
                      GridRowCase{"VersionBelowOneHasALeadingZero", Entry(1, 0, 0.5f), {{4, u"0.50"}}},
                      GridRowCase{"VersionRoundedToTwoDecimals", Entry(1, 0, 2.256f), {{4, u"2.26"}}},
                      GridRowCase{"VersionTen", Entry(1, 0, 10.0f), {{4, u"10.00"}}},
                      GridRowCase{"InsertArrowAfterTheParameter",
                                  WithSlots(Entry(1, 0, 1, 2), {{0, u"ja"}, {2, u""}, {3, u"UTF-8"}}),
                                  {{9, u"○ja"}, {10, u"×"}, {11, u"○←"}, {12, u"○UTF-8"}}},
                      GridRowCase{"InsertArrowOnAnUnusedSlot", WithSlots(Entry(1, 0, 1, 49), {}), {{58, u"×←"}}},
                      GridRowCase{"UnusedSlotKeepsItsValue",
                                  [] {
                                      MenuEntry e = Entry(1, 0);
                                      e.Parameter[5] = u"old";
                                      return e;
                                  }(),
                                  {{14, u"×old"}}},
                      GridRowCase{"BatchGroupListsItsMembers",
                                  BatchGroup(),
                                  {{1, u"まとめて"},
                                   {2, u"SYSTEM"},
                                   {3, u"BatchGroup"},
                                   {4, u"0.00"},
                                   {5, u"Batch_0007"},
                                   {6, u"××××○××"},
                                   {8, u"BAT"},
                                   {9, u"○0003"},
                                   {10, u"○0005"},
                                   {11, u"×"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class MenuGridRefresh : public test::MenuModelTest {
protected:
    // Four nodes under the root: two Context entries, a node from another menu with no entry, and
    // a batch group with one Context member beneath it.
    void SetUp() override {
        MenuModelTest::SetUp();
        FormDebug::ResetMenuGridState();
        app::SetTitle(u"Kestrelbay Vestrum");
        FormDebug::SetVisible(true);
        AddRoot();
        AddNode(Key(u"Context_", 0), u"一つ目");
        AddNode(u"Other_0000", u"よそのメニュー");
        AddNode(Key(u"Batch_", 1), u"グループ");
        AddNode(Key(u"Context_", 2), u"メンバー", Node(u"Batch_0001"));
    }
    void TearDown() override {
        app::SetTitle(u"Kestrelbay");
        FormDebug::SetVisible(false);
        FormDebug::ResetMenuGridState();
        MenuModelTest::TearDown();
    }
    static GridModel& Grid() { return FormDebug::GridMenu(); }
};

TEST_F(MenuGridRefresh, OneRowPerEntryUnderTheHeaderRow) {
    FormDebug::RefreshMenuGrid();
    const GridModel& grid = Grid();
    EXPECT_TRUE(grid.Visible());
    // Another program's node has no entry, so no row.
    ASSERT_EQ(grid.Rows(), 4);
    ASSERT_EQ(grid.Cols(), 59);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), u"番号");
    EXPECT_EQ(grid.TextMatrix(0, 1), u"　　　　　　　　　テキスト　　　　　　　　　");
    EXPECT_EQ(grid.TextMatrix(0, 4), u" Ver.");
    EXPECT_EQ(grid.TextMatrix(0, 6), u"　　　表示方法 　　");
    EXPECT_EQ(grid.TextMatrix(0, 7), u"TF");
    EXPECT_EQ(grid.TextMatrix(0, 9), u"0");
    EXPECT_EQ(grid.TextMatrix(0, 58), u"49");
    EXPECT_EQ(grid.ColAlignment(1), GridAlign::LeftCenter);
    EXPECT_EQ(grid.ColAlignment(4), GridAlign::RightCenter);
    EXPECT_EQ(grid.FixedAlignment(30), GridAlign::CenterCenter);
    // Slot columns are 32 pixels wide, expressed in twips.
    EXPECT_EQ(grid.ColWidth(9), 32 * Screen().TwipsPerPixelX);
    EXPECT_GT(grid.ColWidth(1), grid.ColWidth(2));
    EXPECT_EQ(grid.TextMatrix(1, 0), u"0");
    EXPECT_EQ(grid.TextMatrix(1, 1), u"一つ目");
    EXPECT_EQ(grid.TextMatrix(2, 5), u"Batch_0001");
    EXPECT_EQ(grid.TextMatrix(3, 0), u"2");
    EXPECT_EQ(grid.TextMatrix(3, 1), u"メンバー");
}

TEST_F(MenuGridRefresh, FollowsTheMenuEditsAndHidesWhenTheLastEntryGoes) {
    FormDebug::RefreshMenuGrid();
    // Adding the group updates the grid without another RefreshMenuGrid call, giving 5 rows.
    ASSERT_TRUE(AddBatchGroup(Node(u"Root"), u"新しいグループ"));
    EXPECT_EQ(Grid().Rows(), 5);
    EXPECT_EQ(Grid().TextMatrix(4, 1), u"新しいグループ");

    // Removing the group takes its member row too: 5 rows minus 2 leaves 3, and the new group
    // moves up from row 4 to row 2.
    RemoveMenu(Node(u"Batch_0001"), -1);
    EXPECT_EQ(Grid().Rows(), 3);
    EXPECT_EQ(Grid().TextMatrix(2, 1), u"新しいグループ");
    EXPECT_TRUE(Grid().Visible());

    RemoveAllMenus();
    EXPECT_FALSE(Grid().Visible());
}

TEST_F(MenuGridRefresh, NothingHappensOutsideTheDeveloperEditionOrWhileTheWindowIsHidden) {
    app::SetTitle(u"Kestrelbay");
    FormDebug::RefreshMenuGrid();
    // The grid keeps its reset shape of two empty rows when refresh is skipped.
    EXPECT_EQ(Grid().Rows(), 2);
    EXPECT_EQ(Grid().TextMatrix(1, 1), u"");

    app::SetTitle(u"Kestrelbay Vestrum");
    FormDebug::SetVisible(false);
    FormDebug::RefreshMenuGrid();
    EXPECT_EQ(Grid().Rows(), 2);
}

TEST_F(MenuGridRefresh, ShowingAnEntrySelectsItsRowToTheLastColumn) {
    FormDebug::RefreshMenuGrid();
    // Entry index 2 sits at row 3 because of the header row, and the selection spans columns 0 to
    // 58.
    FormDebug::SelectMenuGridRow(2);
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Col(), 0);
    EXPECT_EQ(Grid().ColSel(), 58);
    EXPECT_EQ(Grid().RowSel(), 3);
    FormDebug::SelectMenuGridRow(3);  // no such row: nothing moves
    EXPECT_EQ(Grid().Row(), 3);
}

TEST_F(MenuGridRefresh, ADoubleClickSelectsTheEntrysNodeInTheMenuTree) {
    FormDebug::RefreshMenuGrid();
    // Row 2 holds Batch_0001. The double-click returns that node and selects it in the tree, while
    // the header row returns nullptr and leaves the selection alone.
    Grid().SetRow(2);
    EXPECT_EQ(FormDebug::GridMenu_DblClick(), Node(u"Batch_0001"));
    EXPECT_EQ(Tree().SelectedItem(), Node(u"Batch_0001"));
    Grid().SetRow(0);  // the header row
    EXPECT_EQ(FormDebug::GridMenu_DblClick(), nullptr);
    EXPECT_EQ(Tree().SelectedItem(), Node(u"Batch_0001"));
}

}  // namespace
}  // namespace kb
