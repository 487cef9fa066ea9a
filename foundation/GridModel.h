#pragma once
// A grid of text cells without any window: the data behind a flex-grid control. Rows and
// columns are counted from 0; the first FixedRows rows and FixedCols columns are the fixed
// (header) part that never scrolls. The editor's table view is a view of it: it follows
// the model through a GridModelObserver, and tells the model where it scrolled and how
// large it is, so that positions can be mapped to cells without a window.
//
// Positions and sizes (column widths, row heights, column and row positions) are in twips,
// as the control reports them; the control's own width and height are in pixels of its
// container and convert through the screen's twips per pixel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ControlState.h"
#include "foundation/TreeModel.h"  // the system colour codes

namespace kb {

// Alignment codes of a column (the control's values).
namespace GridAlign {
constexpr int LeftTop = 0;
constexpr int LeftCenter = 1;
constexpr int LeftBottom = 2;
constexpr int CenterTop = 3;
constexpr int CenterCenter = 4;
constexpr int CenterBottom = 5;
constexpr int RightTop = 6;
constexpr int RightCenter = 7;
constexpr int RightBottom = 8;
constexpr int General = 9;  // text left, numbers right
}  // namespace GridAlign

// The look of one cell.
struct GridCellFormat {
    uint32_t ForeColor = kSystemWindowText;
    uint32_t BackColor = kSystemWindowBackground;
    std::u16string FontName = u"MS UI Gothic";
    float FontSize = 9.0f;
    bool Bold = false;
    std::u16string Picture;  // the picture's name; "" for none
    int PictureAlignment = 0;

    friend bool operator==(const GridCellFormat&, const GridCellFormat&) = default;
};

class GridModelObserver {
public:
    virtual ~GridModelObserver() = default;
    // The number of rows or columns, the fixed part or the sizes changed: show it all anew.
    virtual void GridReset() {}
    // Text or format of the cells in rows row0..row1, columns col0..col1 changed.
    virtual void CellsChanged(int /*row0*/, int /*col0*/, int /*row1*/, int /*col1*/) {}
    // The current cell or the selection moved.
    virtual void CursorChanged() {}
    // Shown or hidden.
    virtual void VisibilityChanged() {}
    // The model asks the view to scroll so that TopRow / LeftCol are the first rows shown.
    virtual void ScrollChanged() {}
};

class GridModel {
public:
    static constexpr int32_t kDefaultColWidth = 960;  // twips (64 pixels at 15 twips each)
    static constexpr int32_t kDefaultRowHeight = 240;  // twips (16 pixels)

    // The control's default: 2 rows, 2 columns, 1 fixed row and 1 fixed column.
    GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // New rows and columns are empty; cells inside both sizes keep text and format. The
    // fixed part, the cursor and the scroll position are kept inside the new size.
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int n);
    void SetFixedCols(int n);

    const std::u16string& TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, std::u16string text);
    // Empties every cell's text (formats stay).
    void ClearTexts();

    // The current cell. Setting Row or Col also moves the selection's far corner there.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);
    // The far corner of the selection.
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void SetRowSel(int row);
    void SetColSel(int col);

    // The selection's text: cells joined by TAB, rows by CR. Setting it fills the selection
    // from its top left; text past the selection is dropped, cells the text does not
    // reach keep theirs.
    std::u16string Clip() const;
    void SetClip(std::u16string_view text);

    // 0: a cell property that is set applies to the current cell only; 1: to every cell of
    // the selection.
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style) { fillStyle_ = style; }
    // The current cell's format; the setters follow FillStyle.
    const GridCellFormat& CellFormat() const { return Format(row_, col_); }
    const GridCellFormat& Format(int row, int col) const;
    void SetCellForeColor(uint32_t color);
    void SetCellBackColor(uint32_t color);
    void SetCellFontName(std::u16string name);
    void SetCellFontSize(float size);
    void SetCellFontBold(bool bold);
    void SetCellPicture(std::u16string picture);
    void SetCellPictureAlignment(int alignment);

    // Sizes in twips.
    int32_t ColWidth(int col) const;
    int32_t RowHeight(int row) const;
    void SetColWidth(int col, int32_t twips);
    void SetRowHeight(int row, int32_t twips);
    // Alignment of a column's scrolling cells, and of its fixed (header) cells.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void SetFixedAlignment(int col, int alignment);

    // The first visible scrolling row and column; they move when the grid scrolls.
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    void SetTopRow(int row);
    void SetLeftCol(int col);
    // Distance from the grid's top or left edge, in twips: the fixed part first, then the
    // scrolling part from TopRow / LeftCol (a scrolling row above TopRow has a negative
    // position).
    int32_t RowPos(int row) const;
    int32_t ColPos(int col) const;
    // True when some of the row's band lies inside the control's height.
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;

    // The control's size in its container's pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int widthPixels, int heightPixels);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    // A format string: the columns separated by "|"; a leading "<" aligns the
    // column left, "^" centres it, ">" aligns it right; the rest is the header text, which
    // also sets the column's width. Sets Cols, and Rows to at least 1 with one fixed row.
    void SetFormatString(std::u16string_view format);

    // Appends a row made from a TAB-separated text (cells past the last column dropped).
    void AddItem(std::u16string_view rowText);
    // The texts of one row from a TAB-separated text, from column 0 on.
    void SetRowText(int row, std::u16string_view rowText);

    // One observer at a time (the view); nullptr detaches it.
    void SetObserver(GridModelObserver* observer) { observer_ = observer; }

private:
    size_t Index(int row, int col) const;
    void Resize(int rows, int cols);
    void KeepInside();
    template <typename Apply>
    void ForSelection(Apply apply);
    void NotifyReset();
    void NotifyCells(int row0, int col0, int row1, int col1);

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<std::u16string> texts_;     // row by row
    std::vector<GridCellFormat> formats_;   // row by row
    std::vector<int32_t> colWidths_;
    std::vector<int32_t> rowHeights_;
    std::vector<int> colAlignments_;
    std::vector<int> fixedAlignments_;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int fillStyle_ = 0;
    int topRow_ = 1;
    int leftCol_ = 1;
    int width_ = 157;   // pixels: the design size of a new grid
    int height_ = 173;
    bool visible_ = true;
    GridModelObserver* observer_ = nullptr;
};

// The width a header text gives its column, in twips: full-width characters count twice.
int32_t HeaderTextWidth(std::u16string_view text, int twipsPerPixel);

}  // namespace kb
