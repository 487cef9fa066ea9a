/*
 * Tests clsGrid, a helper bound to a GridModel with SetObject. The tests cover mapping mouse
 * positions to cells, counting visible rows and columns, reading and writing tab- and
 * line-separated texts, colours, fonts, pictures, a saved cursor, wildcard search, and saving to a
 * binary file or CSV. Every call reaches the model through that binding, so each test binds first.
 * The helper's methods take a column before a row, while GridModel's TextMatrix and Format take a
 * row before a column. Many checks look at where the current cell and selection end up, because
 * most helper operations move them.
 */
#include "foundation/clsGrid.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/Folders.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// A grid of `cols` x `rows` whose cell (c, r) reads "rRcC".
void FillNumbered(GridModel& grid, int cols, int rows) {
    // Columns and rows are sized before any text is set, so each SetTextMatrix lands inside the
    // grid. The texts use one character per index, so they read as digits only up to 10 by 10.
    grid.SetCols(cols);
    grid.SetRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid.SetTextMatrix(r, c, std::u16string{u'r', static_cast<char16_t>(u'0' + r), u'c',
                                                    static_cast<char16_t>(u'0' + c)});
}

// Reads one row into a vector, one entry per column, so a whole row can be compared in a single
// EXPECT_EQ.
std::vector<std::u16string> Row(const GridModel& grid, int row) {
    std::vector<std::u16string> cells;
    for (int c = 0; c < grid.Cols(); ++c) cells.push_back(grid.TextMatrix(row, c));
    return cells;
}

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Binding comes before filling. The fixture grid is 4 columns by 5 rows, with texts "r0c0"
        // to "r4c3".
        util.SetObject(&grid);
        FillNumbered(grid, 4, 5);
    }
    GridModel grid;
    clsGrid util;
};

// ---- the cell under the mouse ----

// 1 fixed column of 600 twips and four columns of 1000 (left to right), 1 fixed row of 300
// and rows of 200; scrolled to column 2 and row 3 where the case says so.
struct CursorCase {
    // In the expected col and row, -1 means over the fixed column or row. -2 means left of or
    // above the grid, or past its last cell.
    const char* name;
    int leftCol;
    int topRow;
    float x;
    float y;
    int16_t col;
    int16_t row;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class GridCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(GridCursor, MapsAPositionToTheCellUnderIt) {
    const CursorCase& c = GetParam();
    GridModel grid;
    grid.SetCols(5);
    grid.SetRows(8);
    grid.SetColWidth(0, 600);
    for (int k = 1; k < 5; ++k) grid.SetColWidth(k, 1000);
    grid.SetRowHeight(0, 300);
    for (int k = 1; k < 8; ++k) grid.SetRowHeight(k, 200);
    grid.SetLeftCol(c.leftCol);
    grid.SetTopRow(c.topRow);
    clsGrid util;
    util.SetObject(&grid);
    // Worked example: with leftCol 1, column 1 spans x 600 to 1599 and column 4 spans 3600 to
    // 4599, so 4600 is past the grid. Scrolled to column 2, the same x of 600 maps to column 2,
    // and column 4 already ends at 3599.
    EXPECT_EQ(util.GetCursorX(c.x), c.col);
    // Row 1 spans y 300 to 499 and row 7 spans 1500 to 1699. With topRow 3 the band starts at row
    // 3, so y 1299 is the last pixel of row 7 and 1300 lies below it.
    EXPECT_EQ(util.GetCursorY(c.y), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    clsGrid, GridCursor,
    ::testing::Values(CursorCase{"NegativeIsOutside", 1, 1, -1, -0.5f, -2, -2},
                      CursorCase{"OverTheFixedPart", 1, 1, 0, 299, -1, -1},
                      CursorCase{"LeftEdgeOfTheFirstScrollingCell", 1, 1, 600, 300, 1, 1},
                      CursorCase{"InsideTheBand", 1, 1, 1599, 499, 1, 1},
                      CursorCase{"OnTheNextLeftEdge", 1, 1, 1600, 500, 2, 2},
                      CursorCase{"LastCell", 1, 1, 4599, 1699, 4, 7},
                      CursorCase{"RightOfAndBelowTheLastCell", 1, 1, 4600, 1700, -2, -2},
                      CursorCase{"ScrolledFirstVisibleCell", 2, 3, 600, 300, 2, 3},
                      CursorCase{"ScrolledFixedPartStaysFixed", 2, 3, 599, 299, -1, -1},
                      CursorCase{"ScrolledLastCell", 2, 3, 3599, 1299, 4, 7},
                      CursorCase{"ScrolledPastTheLastCell", 2, 3, 3600, 1300, -2, -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(clsGrid, VisibleRowsColsAndBottomRowFollowTheControlSize) {
    // The screen metrics are global, so they are saved here and restored at the end for later
    // tests.
    const ScreenMetrics screen = Screen();
    // These metrics give 15 twips per pixel, which the pixel arithmetic in the comments below
    // relies on.
    SetScreen(ScreenMetrics{1920, 1080, 15, 15});
    GridModel grid;
    clsGrid util;
    util.SetObject(&grid);
    grid.SetCols(10);
    grid.SetRows(20);  // rows of 240 twips = 16 pixels, columns of 64 pixels
    grid.SetSize(200, 100);
    // Rows 0..5 fill 96 pixels; row 6 reaches 112 >= 100.
    EXPECT_EQ(util.VisibleRows(), 6 - 1 - 1);
    // Columns 0..2 fill 192 pixels; column 3 reaches 256 >= 200.
    EXPECT_EQ(util.VisibleCols(), 3 - 1);
    // Rows 1..6 start inside the 100 pixels (row 6 at 96); row 7 starts below.
    EXPECT_EQ(util.BottomRow(), 6);
    // From TopRow 15, rows 15 to 19 take only 80 pixels, so BottomRow reports 20: the row count,
    // one past the last index.
    grid.SetTopRow(15);
    EXPECT_EQ(util.BottomRow(), 20);
    // Once the control is larger than all rows and columns, the counts become the full totals.
    grid.SetSize(2000, 2000);
    EXPECT_EQ(util.VisibleRows(), 20);
    EXPECT_EQ(util.VisibleCols(), 10);
    SetScreen(screen);
}

// ---- texts and ranges ----

TEST_F(GridFixture, ClipsAlongARowAndAColumnStopAtTheGridsEdge) {
    // SetClipH writes from column 2 of row 1. Only columns 2 and 3 exist there, so "c" and "d" are
    // dropped and the grid does not grow.
    util.SetClipH(2, 1, u"a\tb\tc\td");
    EXPECT_EQ(Row(grid, 1), (std::vector<std::u16string>{u"r1c0", u"r1c1", u"a", u"b"}));
    // With a count, GetClipH returns that many cells starting at column 1. Without one, it runs to
    // the last column.
    EXPECT_EQ(util.GetClipH(1, 1, 2), u"r1c1\ta");
    EXPECT_EQ(util.GetClipH(1, 1), u"r1c1\ta\tb");

    // Writes down column 0 from row 3. Rows 3 and 4 take "x" and "y", and "z" falls past the last
    // row.
    util.SetClipV(0, 3, u"x\r\ny\r\nz");
    EXPECT_EQ(grid.TextMatrix(3, 0), u"x");
    EXPECT_EQ(grid.TextMatrix(4, 0), u"y");
    // A count of 9 from row 2 is cut to the three rows that remain, joined by CR LF. Without a
    // count, the vertical read returns an empty string, unlike GetClipH.
    EXPECT_EQ(util.GetClipV(0, 2, 9), u"r2c0\r\nx\r\ny");
    EXPECT_EQ(util.GetClipV(0, 2), u"");
}

TEST_F(GridFixture, GetClipSelectsTheRangeAndLeavesTheCursorThere) {
    // The arguments are left column, top row, right column and bottom row. Columns are joined by
    // tabs and rows by a lone CR, not CR LF.
    EXPECT_EQ(util.GetClip(1, 2, 2, 3), u"r2c1\tr2c2\rr3c1\tr3c2");
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_EQ(grid.RowSel(), 3);
    // With the corner omitted, only the single cell at column 3, row 4 is read.
    EXPECT_EQ(util.GetClip(3, 4), u"r4c3");
}

TEST_F(GridFixture, ClearEmptiesTheRangeAndEndsOnItsLastCell) {
    // Clears columns 1 to 2 of rows 1 to 2 and leaves row 3 and the outer columns as they were.
    util.Clear(1, 1, 2, 2);
    EXPECT_EQ(Row(grid, 1), (std::vector<std::u16string>{u"r1c0", u"", u"", u"r1c3"}));
    EXPECT_EQ(Row(grid, 2), (std::vector<std::u16string>{u"r2c0", u"", u"", u"r2c3"}));
    EXPECT_EQ(grid.TextMatrix(3, 1), u"r3c1");
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridFixture, SwapRowExchangesTextsButNotFormats) {
    // Sets only the fore colour of the cell at column 1, row 1; -1 for the back colour keeps it
    // unchanged.
    util.Point(1, 1, 0xFF, -1);
    util.SwapRow(1, 3);
    EXPECT_EQ(Row(grid, 1)[2], u"r3c2");
    EXPECT_EQ(Row(grid, 3)[0], u"r1c0");
    // The colour stays with row 1 although that row's texts now come from row 3, so formats stay
    // with their position.
    EXPECT_EQ(grid.Format(1, 1).ForeColor, 0xFFu);
    // Swapping a row with itself leaves its texts unchanged.
    util.SwapRow(2, 2);
    EXPECT_EQ(Row(grid, 2)[1], u"r2c1");
}

// ---- colours, fonts, pictures and the saved cursor ----

TEST_F(GridFixture, FillColoursTheRangeAndPutsTheCursorBack) {
    // Moves the cursor to column 3, row 4, so the test can see that Fill puts it back.
    util.Point(3, 4);
    // The range is columns 1 to 2 and rows 1 to 3. A fore colour of -1 leaves fore colours as they
    // were.
    util.Fill(1, 1, 2, 3, -1, 0x00FF00);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            const bool inside = r >= 1 && r <= 3 && c >= 1 && c <= 2;
            EXPECT_EQ(grid.Format(r, c).BackColor, inside ? 0x00FF00u : kSystemWindowBackground) << r << "," << c;
            EXPECT_EQ(grid.Format(r, c).ForeColor, kSystemWindowText);
        }
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
    // Col and Row are restored, but the selection still ends at the range's far corner (2, 3),
    // FillStyle ends at 0 and the grid is visible.
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.FillStyle(), 0);
    EXPECT_TRUE(grid.Visible());

    // A single cell when the corner is not given; no colour at all changes nothing.
    util.Fill(0, 0, -1, -1, 0x123456);
    EXPECT_EQ(grid.Format(0, 0).ForeColor, 0x123456u);
    EXPECT_EQ(grid.Format(0, 1).ForeColor, kSystemWindowText);
    // With the grid hidden first, the colourless Fill is seen to leave it hidden rather than
    // showing it on the way out.
    grid.SetVisible(false);
    util.Fill(0, 0, 3, 4);
    EXPECT_FALSE(grid.Visible());
    EXPECT_EQ(grid.Format(0, 1).ForeColor, kSystemWindowText);
}

TEST_F(GridFixture, ColoursFontsAndPicturesMoveTheCursorToTheirCell) {
    // Point sets both colours of the cell at column 2, row 3, and the getters read them back.
    util.Point(2, 3, 0x0000FF, 0xFFFFFF);
    EXPECT_EQ(util.GetForeColor(2, 3), 0x0000FF);
    EXPECT_EQ(util.GetBackColor(2, 3), 0xFFFFFF);
    // A getter also moves the current cell, even when its value is discarded.
    util.GetForeColor(1, 4);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 4);

    util.Point(0, 0);
    // The range covers columns 1 to 2 and rows 1 to 2, so row 3 keeps the default font. Unlike the
    // colour getter, Font leaves the cursor where Point put it.
    util.Font(1, 1, 2, 2, u"Noto Sans", 12);
    EXPECT_EQ(grid.Format(2, 2).FontName, u"Noto Sans");
    EXPECT_EQ(grid.Format(2, 2).FontSize, 12.0f);
    EXPECT_EQ(grid.Format(3, 2).FontName, u"MS UI Gothic");
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.Row(), 0);

    // Column 3, row 1 is read from the model as Format(1, 3). Setting and removing the picture
    // both leave the cursor on that cell.
    util.SetPicture(3, 1, u"flag", 4);
    EXPECT_EQ(grid.Format(1, 3).Picture, u"flag");
    EXPECT_EQ(grid.Format(1, 3).PictureAlignment, 4);
    util.RemovePicture(3, 1);
    EXPECT_EQ(grid.Format(1, 3).Picture, u"");
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridFixture, PopPutsBackThePushedCursorOneLevelDeep) {
    // Selects columns 1 to 2 and rows 1 to 2 before the first Push.
    util.GetClip(1, 1, 2, 2);
    util.Push();
    util.GetClip(3, 4);
    // The second Push replaces the first saved state, so Pop restores column 3, row 4 and its
    // single-cell selection, not the earlier range.
    util.Push();
    util.GetClip(0, 0);
    util.Pop();
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.ColSel(), 3);
    EXPECT_EQ(grid.RowSel(), 4);
}

// ---- search ----

struct SearchCase {
    const char* name;
    std::u16string word;
    // x0 to y1 bound the search, with -1 for the grid's edge. dir is 1 to scan forward, -1
    // backward and 0 to test the cell at x0, y0 only.
    int16_t x0, y0, x1, y1, dir;
    bool next;
    int startCol, startRow;  // the current cell before the search
    bool found;
    int col, row;  // the current cell after the search (with FlgMov)
};
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class GridSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(GridSearch, FindsTheFirstMatchInScanOrder) {
    const SearchCase& c = GetParam();
    GridModel grid;
    clsGrid util;
    util.SetObject(&grid);
    FillNumbered(grid, 4, 5);
    grid.SetTextMatrix(2, 3, u"apple");
    grid.SetTextMatrix(3, 0, u"apricot");
    grid.SetTextMatrix(4, 2, u"banana");
    grid.SetCol(c.startCol);
    grid.SetRow(c.startRow);
    // Move is true, so a match becomes the current cell. next starts the scan after the current
    // cell. Trace: forward "ap*" scans row by row and meets apple at column 3, row 2 before
    // apricot. Backward from column 3, row 4, the scan passes banana and stops on apricot at
    // column 0, row 3.
    EXPECT_EQ(util.Search(c.word, c.x0, c.y0, c.x1, c.y1, c.dir, true, c.next), c.found);
    EXPECT_EQ(grid.Col(), c.col);
    EXPECT_EQ(grid.Row(), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    clsGrid, GridSearch,
    ::testing::Values(
        SearchCase{"ForwardOverTheWholeGrid", u"ap*", -1, -1, -1, -1, 1, false, 1, 1, true, 3, 2},
        SearchCase{"NextAfterTheCurrentCellWrapsToTheNextRow", u"ap*", -1, -1, -1, -1, 1, true, 3, 2, true, 0, 3},
        SearchCase{"NextWithoutAnotherMatchLeavesTheCursor", u"ban*", -1, -1, -1, -1, 1, true, 3, 4, false, 3, 4},
        SearchCase{"BackwardFromTheEnd", u"ap*", 0, 0, -1, -1, -1, true, 3, 4, true, 0, 3},
        SearchCase{"BackwardPastRowZeroFindsNothing", u"zz", 0, 0, -1, -1, -1, true, 2, 1, false, 2, 1},
        SearchCase{"OnlyInsideTheColumnRange", u"ap*", 1, 0, 2, -1, 1, false, 1, 1, false, 1, 1},
        SearchCase{"RangePastTheGridIsCut", u"banana", 0, 0, 50, 50, 1, false, 1, 1, true, 2, 4},
        SearchCase{"QuestionMarkWildcard", u"r?c1", 0, 2, -1, -1, 1, false, 0, 0, true, 1, 2},
        SearchCase{"NoDirectionTestsTheStartCellOnly", u"apple", 0, 0, -1, -1, 0, false, 1, 1, false, 1, 1},
        SearchCase{"NoDirectionMatchAtTheStartCell", u"r0c0", 0, 0, -1, -1, 0, false, 1, 1, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridFixture, SearchWithoutMovingLeavesCursorAndSelection) {
    util.GetClip(1, 1, 2, 2);
    // With only range and direction given, Search reports the match but moves neither the cursor
    // nor the selection.
    EXPECT_TRUE(util.Search(u"r4c3", -1, -1, -1, -1, 1));
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_EQ(grid.RowSel(), 2);
}

TEST_F(GridFixture, SearchWithMoveMakesTheMatchBoldAndScrollsToIt) {
    grid.SetSize(100, 40);  // the header and one row show
    // The last true makes the match bold. With room for only the header and one row, scrolling to
    // row 4 makes it the top row.
    EXPECT_TRUE(util.Search(u"r4c2", -1, -1, -1, -1, 1, true, false, true));
    EXPECT_TRUE(grid.Format(4, 2).Bold);
    EXPECT_EQ(grid.TopRow(), 4);
}

// ---- files ----

class GridFiles : public GridFixture {
protected:
    // Builds a path inside the per-test temporary folder, as the UTF-16 string that FileName
    // takes.
    std::u16string File(const char* name) { return folders::FromPath(dir.path() / name); }
    test::TempDir dir;
};

TEST_F(GridFiles, SaveAndLoadRestoreTextsColoursAndFonts) {
    // Non-ASCII text, a space and embedded quotes check that the text part is written and read
    // back unchanged.
    grid.SetTextMatrix(1, 1, u"日本語 \"quoted\"");
    util.Fill(1, 1, 2, 2, 0x0000FF, 0x00FFFF);
    util.Font(0, 3, 1, 4, u"ＭＳ ゴシック", 10.5f);
    util.FileName = File("grid.dat");
    util.Save();

    GridModel other;
    clsGrid reader;
    reader.SetObject(&other);
    reader.FileName = util.FileName;
    // A fresh grid and helper read the file, so the only thing shared with the writer is the file
    // itself.
    ASSERT_TRUE(reader.Load());
    ASSERT_EQ(other.Rows(), 5);
    ASSERT_EQ(other.Cols(), 4);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(other.TextMatrix(r, c), grid.TextMatrix(r, c));
            EXPECT_EQ(other.Format(r, c), grid.Format(r, c)) << r << "," << c;
        }
    // The loaded cursor is expected at column 1, row 4, which is the far corner of the Font range
    // above.
    EXPECT_EQ(other.Col(), 1);
    EXPECT_EQ(other.Row(), 4);
    EXPECT_TRUE(other.Visible());
}

TEST_F(GridFiles, SaveWithoutColoursWritesNoColourBlockAndLoadKeepsTheFonts) {
    util.Font(2, 2, -1, -1, u"Serif", 14);
    util.Point(0, 0, 0x0000FF);
    util.FileName = File("fonts.dat");
    // The first flag turns off the colour block and the second keeps the font block.
    util.Save(false, true);
    const std::string bytes = test::ReadBytes(dir.path() / "fonts.dat");
    // The binary part starts after the closing quote and CR LF of the text part. Its first 12
    // bytes are 4 columns and 5 rows as little-endian 32-bit values, as Header builds them,
    // followed by flags whose first two bytes are zero because no colours were saved.
    const size_t binary = bytes.find("\"\r\n") + 3;
    EXPECT_EQ(bytes.substr(binary, 12), std::string("\x04\0\0\0\x05\0\0\0\0\0\xff\xff", 12));

    GridModel other;
    clsGrid reader;
    reader.SetObject(&other);
    reader.FileName = util.FileName;
    ASSERT_TRUE(reader.Load());
    EXPECT_EQ(other.Format(2, 2).FontName, u"Serif");
    EXPECT_EQ(other.Format(2, 2).FontSize, 14.0f);
    // The fore colour set by Point was not saved, so the reader keeps the default.
    EXPECT_EQ(other.Format(0, 0).ForeColor, kSystemWindowText);
}

TEST_F(GridFiles, SaveCsvWritesEveryCellQuotedOneLinePerRow) {
    util.FileName = File("grid.csv");
    grid.SetCols(2);
    grid.SetRows(2);
    util.SaveCSV();
    // Every cell is quoted and each row ends in CR LF.
    EXPECT_EQ(test::ReadBytes(dir.path() / "grid.csv"), "\"r0c0\",\"r0c1\"\r\n\"r1c0\",\"r1c1\"\r\n");
    // The range picks column 1 of rows 0 to 1. The file is replaced, not appended to.
    util.SaveCSV(true, 1, 0, 1, 1);
    EXPECT_EQ(test::ReadBytes(dir.path() / "grid.csv"), "\"r0c1\"\r\n\"r1c1\"\r\n");
}

TEST_F(GridFiles, CsvRoundTripsAndLoadsWithOffsetOrAppended) {
    grid.SetTextMatrix(2, 1, u"日本 語");
    util.FileName = File("grid.csv");
    util.SaveCSV();

    GridModel other;
    clsGrid reader;
    reader.SetObject(&other);
    reader.FileName = util.FileName;
    // Reading the whole file rebuilds the 4 by 5 grid, and the text with a space survives.
    ASSERT_TRUE(reader.LoadCSV());
    ASSERT_EQ(other.Rows(), 5);
    ASSERT_EQ(other.Cols(), 4);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(other, r), Row(grid, r));

    // An offset of 1 skips the first line, so the grid gets 4 rows and row 0 holds the file's row
    // 1.
    ASSERT_TRUE(reader.LoadCSV(u",", 1));
    EXPECT_EQ(other.Rows(), 4);
    EXPECT_EQ(Row(other, 0), Row(grid, 1));

    ASSERT_TRUE(reader.LoadCSV(u",", 3, true));
    EXPECT_EQ(other.Rows(), 6);
    EXPECT_EQ(Row(other, 3), Row(grid, 4));
    EXPECT_EQ(Row(other, 4), Row(grid, 3));
    EXPECT_EQ(Row(other, 5), Row(grid, 4));
}

TEST_F(GridFiles, AppendingANarrowerTableNarrowsTheGrid) {
    test::WriteBytes(dir.path() / "narrow.csv", "x,y\r\n");
    util.FileName = File("narrow.csv");
    // Appending one two-column line to the 4 by 5 grid gives 6 rows and cuts every row, old ones
    // included, to 2 columns.
    ASSERT_TRUE(util.LoadCSV(u",", 0, true));
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(Row(grid, 5), (std::vector<std::u16string>{u"x", u"y"}));
    EXPECT_EQ(Row(grid, 0), (std::vector<std::u16string>{u"r0c0", u"r0c1"}));
}

// Files that are not what the readers expect: the grid keeps every text and its size.
struct DamagedGridFile {
    const char* name;
    std::string bytes;
    bool csv;
    // Used only by the CSV cases.
    int16_t offset = 0;
};
void PrintTo(const DamagedGridFile& c, std::ostream* os) { *os << c.name; }

class GridDamagedFile : public ::testing::TestWithParam<DamagedGridFile> {};

// Writes v as four little-endian bytes. The cast to uint32_t keeps the shifts well defined for
// negative values such as -1.
std::string Int32(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}
// Builds a quoted text part ending in CR LF, then columns, rows and 4 flag bytes: the layout the
// binary reader is tested against here.
std::string Header(int32_t cols, int32_t rows, const char* flags = "\0\0\0\0") {
    std::string bytes = "\"a\tb\rc\td\"\r\n";
    // The flags are appended with an explicit length of 4 because they may hold zero bytes.
    bytes.append(Int32(cols)).append(Int32(rows)).append(flags, 4);
    return bytes;
}

TEST_P(GridDamagedFile, LeavesTheGridAsItWas) {
    const DamagedGridFile& c = GetParam();
    test::TempDir dir;
    test::WriteBytes(dir.path() / "file", c.bytes);
    GridModel grid;
    clsGrid util;
    util.SetObject(&grid);
    FillNumbered(grid, 4, 5);
    // A fore colour in cell (1, 1) shows that formats, not just texts, survive a failed load.
    util.Fill(1, 1, 1, 1, 0xFF);
    util.FileName = folders::FromPath(dir.path() / "file");
    // Clears recorded prompts so the final check sees only this load. Damaged content fails
    // without a prompt, unlike a file that cannot be opened.
    test::Prompts().Clear();
    EXPECT_FALSE(c.csv ? util.LoadCSV(u",", c.offset) : util.Load());
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(4, 3), u"r4c3");
    EXPECT_EQ(grid.Format(1, 1).ForeColor, 0xFFu);
    EXPECT_TRUE(grid.Visible());
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    clsGrid, GridDamagedFile,
    ::testing::Values(
        DamagedGridFile{"Empty", "", false},
        DamagedGridFile{"PlainText", "hello\r\nworld\r\n", false},
        DamagedGridFile{"TextPartNeverClosed", "\"a\tb\rc\td", false},
        DamagedGridFile{"CutInTheSize", "\"a\tb\"\r\n\x02\0\0", false},
        DamagedGridFile{"FlagsNotTrueOrFalse", Header(2, 2, "\x07\0\0\0"), false},
        DamagedGridFile{"NegativeSize", Header(-1, 2), false},
        DamagedGridFile{"HugeSize", Header(0x7FFFFFFF, 0x7FFFFFFF), false},
        DamagedGridFile{"ColourBlockCutShort", Header(2, 2, "\xff\xff\0\0") + std::string(20, '\1'), false},
        DamagedGridFile{"FontNameLongerThanTheFile", Header(1, 1, "\0\0\xff\xff") + "\xff\x7f" "Ab", false},
        DamagedGridFile{"FontSizeNotANumber",
                        Header(1, 1, "\0\0\xff\xff") + std::string("\x01\0A", 3) + Int32(0x7FC00000), false},
        DamagedGridFile{"TrailingBytes", Header(2, 2) + "junk", false},
        DamagedGridFile{"CsvEmpty", "", true},
        DamagedGridFile{"CsvOnlyBlankLines", "\r\n\r\n", true},
        DamagedGridFile{"CsvOffsetPastTheLastLine", "a,b\r\nc,d\r\n", true, 2},
        DamagedGridFile{"CsvWiderThanAGrid", std::string(40000, ',') + "\r\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(clsGrid, ForeignBinaryFilesLoadAsCsvWithoutHarm) {
    // Any bytes read as delimited text give some table; a ragged one is as wide as its
    // widest line and the shorter lines end in empty cells.
    test::TempDir dir;
    // The explicit length of 16 keeps the embedded zero byte. The first line splits at its one
    // comma into two cells and the second into three.
    test::WriteBytes(dir.path() / "ragged.csv", std::string("\x89PNG\0\x1a,\xff\xfe\r\n1,2,3\r\n", 16));
    GridModel grid;
    clsGrid util;
    util.SetObject(&grid);
    util.FileName = folders::FromPath(dir.path() / "ragged.csv");
    ASSERT_TRUE(util.LoadCSV());
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 2), u"");
    EXPECT_EQ(grid.TextMatrix(1, 2), u"3");
}

TEST(clsGrid, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    test::TempDir dir;
    GridModel grid;
    clsGrid util;
    util.SetObject(&grid);
    grid.SetTextMatrix(1, 1, u"kept");
    util.FileName = folders::FromPath(dir.path() / "missing.dat");
    test::Prompts().Clear();
    // Each reader fails and shows one prompt, hence 2, while the grid's text stays.
    EXPECT_FALSE(util.Load());
    EXPECT_FALSE(util.LoadCSV());
    EXPECT_EQ(test::Prompts().Shown().size(), 2u);
    EXPECT_EQ(grid.TextMatrix(1, 1), u"kept");
    // Clears the prompts so later tests start with none.
    test::Prompts().Clear();
}

}  // namespace
}  // namespace kb
