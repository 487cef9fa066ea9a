#pragma once
// The grid helper bound to one grid: the cell under a mouse position, colours, fonts and
// pictures over ranges, the text of a row, a column or a range, a wildcard search, row
// swaps, one saved cursor, and two files: the grid with its colours and fonts, and a
// delimited text file.
//
// Cell coordinates are column first, row second. The optional corner arguments take -1
// for "not given" (the member then uses the start cell, or the grid's last column or row).
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/GridModel.h"

namespace kb {

class clsGrid {
public:
    // The file of Save, Load, SaveCSV and LoadCSV.
    std::u16string FileName;
    // Kept for the interface; nothing reads it.
    int16_t SearchWordBold = 0;

    // Current cell := (xx, yy); its fore and back colour unless -1.
    void Point(int16_t xx, int16_t yy, int32_t Col_F = -1, int32_t Col_B = -1);
    // Colours every cell of the range (x1, y1)-(x2, y2) in one assignment; the cursor is
    // put back, the selection's far corner stays at (x2, y2). Both colours -1: nothing.
    // `FlgDch` hides the grid while it works.
    void Fill(int16_t x1, int16_t y1, int16_t x2 = -1, int16_t y2 = -1, int32_t Col_F = -1, int32_t Col_B = -1,
              bool FlgDch = true);
    // Font name and size of every cell of the range; the cursor is put back.
    void Font(int16_t x1, int16_t y1, int16_t x2 = -1, int16_t y2 = -1, std::u16string_view FontName = u"MS UI Gothic",
              float FontSize = 9, bool FlgDch = true);
    // Current cell := (xx, yy); its colour.
    int32_t GetForeColor(int16_t xx, int16_t yy);
    int32_t GetBackColor(int16_t xx, int16_t yy);
    // Empties the texts of the range; the current cell ends on (x2, y2).
    void Clear(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

    // Row yy from column xx on: parts of `Mes` split at TAB, up to the last column.
    void SetClipH(int16_t xx, int16_t yy, std::u16string_view Mes);
    // At most `Wd` texts of row yy from column xx on (not past the last column), by TAB.
    std::u16string GetClipH(int16_t xx, int16_t yy, int16_t Wd = 0x7FFF);
    // Column xx from row yy on: parts of `Mes` split at CR LF, up to the last row.
    void SetClipV(int16_t xx, int16_t yy, std::u16string_view Mes);
    // At most `Wd` texts of column xx from row yy on (not past the last row), by CR LF;
    // "" when `Wd` is not given.
    std::u16string GetClipV(int16_t xx, int16_t yy, int16_t Wd = -1);
    // Selects (x0, y0)-(x1, y1) and returns the selection's text (TAB and CR).
    std::u16string GetClip(int16_t x0, int16_t y0, int16_t x1 = -1, int16_t y1 = -1);

    // Current cell := (x0, y0); its picture and the picture's alignment.
    void SetPicture(int16_t x0, int16_t y0, std::u16string_view Pic, int16_t alignment = 1);
    void RemovePicture(int16_t x0, int16_t y0);

    // One saved cursor (current cell and the selection's far corner).
    void Push();
    void Pop();

    // Wildcard search for `Word` over the range, starting at (x0, y0), or after the
    // current cell with `FlgNxt`. `SerDir` 1 scans each row left to right and the rows
    // downward, -1 backward; 0 tests the start cell alone. With `FlgMov` a match becomes
    // the current cell (bold with `FlgBld`) and is scrolled into view; otherwise the cursor
    // stays. True when found.
    bool Search(std::u16string_view Word, int16_t x0 = -1, int16_t y0 = -1, int16_t x1 = -1, int16_t y1 = -1,
                int16_t SerDir = 0, bool FlgMov = false, bool FlgNxt = false, bool FlgBld = false);
    // Exchanges the texts of two rows (formats stay).
    void SwapRow(int16_t RowA, int16_t RowB);

    // The column or row under a mouse position in twips relative to the grid: -2 outside
    // the cells, -1 over the fixed part, else its number.
    int16_t GetCursorX(float X) const;
    int16_t GetCursorY(float y) const;

    // The grid file: the whole grid's text as one quoted line, then in binary the size,
    // and with `FlgCol` every cell's colours, with `FlgFnt` every cell's font name and size.
    void Save(bool FlgCol = true, bool FlgFnt = true);
    // The selected range as delimited lines, every cell quoted (TAB or ",").
    void SaveCSV(bool FlgTAB = false, int16_t x0 = 0, int16_t y0 = 0, int16_t x1 = -1, int16_t y1 = -1);
    // Reads a file written by Save. A file that cannot be opened, or is not such a file
    // (damaged, cut short, another kind), leaves the grid as it was: false.
    bool Load();
    // Fills the grid from the delimited file from line `Ofst` on; `FlgAdd` appends the
    // lines after the grid's rows. A file without a line to load leaves the grid as it
    // was: false.
    bool LoadCSV(std::u16string_view Dlm = u",", int16_t Ofst = 0, bool FlgAdd = false);

    GridModel* Object() const { return grid_; }
    void SetObject(GridModel* grid) { grid_ = grid; }

    int32_t VisibleRows() const;
    int32_t VisibleCols() const;
    int32_t BottomRow() const;

private:
    struct Cursor {
        int col = 0;
        int row = 0;
        int colSel = 0;
        int rowSel = 0;
    };
    Cursor Note() const;
    void PutBack(const Cursor& cursor);

    GridModel* grid_ = nullptr;
    Cursor pushed_;
};

}  // namespace kb
