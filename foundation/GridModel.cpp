/*
 * Holds a grid's texts, cell formats, column widths, row heights and alignments in row-major
 * arrays, along with the cursor, selection and scroll position. Setters clamp or ignore
 * out-of-range positions and then tell an optional observer what changed. GridReset covers size
 * and layout, CellsChanged a rectangle of cells, and CursorChanged and ScrollChanged the
 * positions. Resize keeps the overlapping cells, and KeepInside then pulls the fixed counts,
 * cursor, selection and scroll position back inside the new size.
 */
#include "foundation/GridModel.h"

#include <algorithm>
#include <cassert>

#include "foundation/CommonArray.h"

namespace kb {
namespace {

const std::u16string kNoText;
const GridCellFormat kNoFormat;

// Every code unit from U+2E80 upward counts as full-width, except the half-width katakana range
// U+FF61 to U+FF9F.
bool IsFullWidth(char16_t c) { return c >= 0x2E80 && !(c >= 0xFF61 && c <= 0xFF9F); }

}  // namespace

// Example: "ab" at 15 twips per pixel gives (8 + 6 + 6) x 15 = 300 twips.
int32_t HeaderTextWidth(std::u16string_view text, int twipsPerPixel) {
    // A half-width character about 6 pixels, a full-width one 12, and a margin each side.
    int pixels = 8;
    for (char16_t c : text) pixels += IsFullWidth(c) ? 12 : 6;
    return pixels * twipsPerPixel;
}

// A new grid has 2 rows and 2 columns, with the first of each fixed.
GridModel::GridModel() {
    Resize(2, 2);
    fixedRows_ = 1;
    fixedCols_ = 1;
}

size_t GridModel::Index(int row, int col) const {
    assert(row >= 0 && row < rows_ && col >= 0 && col < cols_);
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
}

void GridModel::Resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // Builds fresh arrays and moves over only the cells inside both the old and the new size. For
    // example, 3 x 3 resized to 2 rows and 4 columns keeps rows 0-1 and columns 0-2, with the new
    // column 3 empty.
    std::vector<std::u16string> texts(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    std::vector<GridCellFormat> formats(texts.size());
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) {
            size_t to = static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
            texts[to] = std::move(texts_[Index(r, c)]);
            formats[to] = std::move(formats_[Index(r, c)]);
        }
    texts_ = std::move(texts);
    formats_ = std::move(formats);
    rows_ = rows;
    cols_ = cols;
    // Per-column and per-row settings keep their old values and fill new entries with the
    // defaults.
    colWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
    colAlignments_.resize(static_cast<size_t>(cols), GridAlign::General);
    fixedAlignments_.resize(static_cast<size_t>(cols), GridAlign::LeftCenter);
    rowHeights_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
    KeepInside();
}

void GridModel::KeepInside() {
    fixedRows_ = std::clamp(fixedRows_, 0, rows_);
    fixedCols_ = std::clamp(fixedCols_, 0, cols_);
    // Clamps into [low, count-1], or to low when count is too small. So topRow_ equals rows_ when
    // every row is fixed; for example, 1 row with 1 fixed row gives topRow_ 1.
    auto inside = [](int value, int low, int count) { return std::clamp(value, low, std::max(low, count - 1)); };
    row_ = inside(row_, 0, rows_);
    col_ = inside(col_, 0, cols_);
    rowSel_ = inside(rowSel_, 0, rows_);
    colSel_ = inside(colSel_, 0, cols_);
    topRow_ = inside(topRow_, fixedRows_, rows_);
    leftCol_ = inside(leftCol_, fixedCols_, cols_);
}

void GridModel::NotifyReset() {
    if (observer_) observer_->GridReset();
}

void GridModel::NotifyCells(int row0, int col0, int row1, int col1) {
    // An empty range, as from ClearTexts on a grid with no rows or columns, sends nothing.
    if (observer_ && row0 <= row1 && col0 <= col1) observer_->CellsChanged(row0, col0, row1, col1);
}

void GridModel::SetRows(int rows) {
    Resize(rows, cols_);
    NotifyReset();
}

void GridModel::SetCols(int cols) {
    Resize(rows_, cols);
    NotifyReset();
}

void GridModel::SetFixedRows(int n) {
    fixedRows_ = n;
    KeepInside();
    NotifyReset();
}

void GridModel::SetFixedCols(int n) {
    fixedCols_ = n;
    KeepInside();
    NotifyReset();
}

// Out-of-range cells read as one shared empty string instead of failing.
const std::u16string& GridModel::TextMatrix(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return kNoText;
    return texts_[Index(row, col)];
}

void GridModel::SetTextMatrix(int row, int col, std::u16string text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return;
    texts_[Index(row, col)] = std::move(text);
    NotifyCells(row, col, row, col);
}

void GridModel::ClearTexts() {
    for (auto& text : texts_) text.clear();
    NotifyCells(0, 0, rows_ - 1, cols_ - 1);
}

void GridModel::SetRow(int row) {
    // Setting the cursor row also collapses the selection onto it, while SetRowSel moves only the
    // selection's other end.
    row_ = rowSel_ = std::clamp(row, 0, std::max(0, rows_ - 1));
    if (observer_) observer_->CursorChanged();
}

void GridModel::SetCol(int col) {
    col_ = colSel_ = std::clamp(col, 0, std::max(0, cols_ - 1));
    if (observer_) observer_->CursorChanged();
}

void GridModel::SetRowSel(int row) {
    rowSel_ = std::clamp(row, 0, std::max(0, rows_ - 1));
    if (observer_) observer_->CursorChanged();
}

void GridModel::SetColSel(int col) {
    colSel_ = std::clamp(col, 0, std::max(0, cols_ - 1));
    if (observer_) observer_->CursorChanged();
}

// Copies the rectangle between the cursor and the selection end, joining cells with a tab and rows
// with a lone CR. For example, a 2 x 2 selection gives "a\tb\rc\td".
std::u16string GridModel::Clip() const {
    std::u16string text;
    if (rows_ == 0 || cols_ == 0) return text;
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    for (int r = r0; r <= r1; ++r) {
        if (r > r0) text += u'\r';
        for (int c = c0; c <= c1; ++c) {
            if (c > c0) text += u'\t';
            text += texts_[Index(r, c)];
        }
    }
    return text;
}

void GridModel::SetClip(std::u16string_view text) {
    if (rows_ == 0 || cols_ == 0) return;
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    int r = r0, c = c0;
    size_t start = 0;
    // Cuts the text at tabs and CRs and fills cells from the selection's top-left corner. Pieces
    // past the last selected column or row are dropped, and cells that get no piece keep their
    // text.
    for (size_t i = 0; i <= text.size() && r <= r1; ++i) {
        const bool end = i == text.size();
        if (!end && text[i] != u'\t' && text[i] != u'\r') continue;
        if (c <= c1) texts_[Index(r, c)] = std::u16string(text.substr(start, i - start));
        start = i + 1;
        if (end) break;
        if (text[i] == u'\t') {
            ++c;
        } else {
            ++r;
            c = c0;
            if (start < text.size() && text[start] == u'\n') ++start, ++i;  // CR LF counts as one break
        }
    }
    // The whole selection is reported as changed, including cells that kept their text.
    NotifyCells(r0, c0, r1, c1);
}

const GridCellFormat& GridModel::Format(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return kNoFormat;
    return formats_[Index(row, col)];
}

// With fillStyle_ 1 the format goes to the whole selection rectangle; otherwise it goes only to
// the cursor cell.
template <typename Apply>
void GridModel::ForSelection(Apply apply) {
    if (rows_ == 0 || cols_ == 0) return;
    int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
    if (fillStyle_ == 1) {
        r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
        c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) apply(formats_[Index(r, c)]);
    NotifyCells(r0, c0, r1, c1);
}

void GridModel::SetCellForeColor(uint32_t color) {
    ForSelection([&](GridCellFormat& f) { f.ForeColor = color; });
}
void GridModel::SetCellBackColor(uint32_t color) {
    ForSelection([&](GridCellFormat& f) { f.BackColor = color; });
}
void GridModel::SetCellFontName(std::u16string name) {
    ForSelection([&](GridCellFormat& f) { f.FontName = name; });
}
void GridModel::SetCellFontSize(float size) {
    ForSelection([&](GridCellFormat& f) { f.FontSize = size; });
}
void GridModel::SetCellFontBold(bool bold) {
    ForSelection([&](GridCellFormat& f) { f.Bold = bold; });
}
void GridModel::SetCellPicture(std::u16string picture) {
    ForSelection([&](GridCellFormat& f) { f.Picture = picture; });
}
void GridModel::SetCellPictureAlignment(int alignment) {
    ForSelection([&](GridCellFormat& f) { f.PictureAlignment = alignment; });
}

int32_t GridModel::ColWidth(int col) const {
    return col >= 0 && col < cols_ ? colWidths_[static_cast<size_t>(col)] : 0;
}

int32_t GridModel::RowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[static_cast<size_t>(row)] : 0;
}

void GridModel::SetColWidth(int col, int32_t twips) {
    if (col < 0 || col >= cols_) return;
    colWidths_[static_cast<size_t>(col)] = std::max(twips, 0);
    NotifyReset();
}

void GridModel::SetRowHeight(int row, int32_t twips) {
    if (row < 0 || row >= rows_) return;
    rowHeights_[static_cast<size_t>(row)] = std::max(twips, 0);
    NotifyReset();
}

int GridModel::ColAlignment(int col) const {
    return col >= 0 && col < cols_ ? colAlignments_[static_cast<size_t>(col)] : GridAlign::General;
}

void GridModel::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= cols_) return;
    colAlignments_[static_cast<size_t>(col)] = alignment;
    // An alignment change reports the column's cells as changed rather than resetting the layout.
    NotifyCells(0, col, rows_ - 1, col);
}

int GridModel::FixedAlignment(int col) const {
    return col >= 0 && col < cols_ ? fixedAlignments_[static_cast<size_t>(col)] : GridAlign::LeftCenter;
}

void GridModel::SetFixedAlignment(int col, int alignment) {
    if (col < 0 || col >= cols_) return;
    fixedAlignments_[static_cast<size_t>(col)] = alignment;
    NotifyCells(0, col, rows_ - 1, col);
}

void GridModel::SetTopRow(int row) {
    const int before = topRow_;
    topRow_ = row;
    KeepInside();
    // Observers hear of a scroll only when the clamped top row actually moved.
    if (observer_ && topRow_ != before) observer_->ScrollChanged();
}

void GridModel::SetLeftCol(int col) {
    const int before = leftCol_;
    leftCol_ = col;
    KeepInside();
    if (observer_ && leftCol_ != before) observer_->ScrollChanged();
}

namespace {

// Position of item `index` where the fixed items come first and the scrolling ones start
// at `first`.
int32_t Position(const std::vector<int32_t>& sizes, int fixed, int first, int index) {
    // Fixed items are summed from 0. A scrolling item adds the fixed total plus the sizes from
    // first up to it, and an item scrolled off above gets a negative position. For example, with
    // sizes of 100, 1 fixed item and first 3, item 4 is at 200 and item 1 at 100 - 200 = -100.
    int32_t pos = 0;
    if (index < fixed) {
        for (int i = 0; i < index; ++i) pos += sizes[static_cast<size_t>(i)];
        return pos;
    }
    for (int i = 0; i < fixed; ++i) pos += sizes[static_cast<size_t>(i)];
    if (index >= first) {
        for (int i = first; i < index; ++i) pos += sizes[static_cast<size_t>(i)];
    } else {
        for (int i = index; i < first; ++i) pos -= sizes[static_cast<size_t>(i)];
    }
    return pos;
}

}  // namespace

int32_t GridModel::RowPos(int row) const {
    if (row < 0 || row >= rows_) return 0;
    return Position(rowHeights_, fixedRows_, topRow_, row);
}

int32_t GridModel::ColPos(int col) const {
    if (col < 0 || col >= cols_) return 0;
    return Position(colWidths_, fixedCols_, leftCol_, col);
}

bool GridModel::RowIsVisible(int row) const {
    if (row < 0 || row >= rows_) return false;
    const int32_t top = RowPos(row);
    // A scrolling row above the top row is hidden before any pixel test.
    if (row >= fixedRows_ && row < topRow_) return false;
    // Otherwise a row shows when it starts above the grid's height and ends below its top edge.
    // height_ is in pixels and is converted to twips in 64 bits.
    return top < static_cast<int64_t>(height_) * Screen().TwipsPerPixelY && top + RowHeight(row) > 0;
}

bool GridModel::ColIsVisible(int col) const {
    if (col < 0 || col >= cols_) return false;
    const int32_t left = ColPos(col);
    if (col >= fixedCols_ && col < leftCol_) return false;
    return left < static_cast<int64_t>(width_) * Screen().TwipsPerPixelX && left + ColWidth(col) > 0;
}

void GridModel::SetSize(int widthPixels, int heightPixels) {
    width_ = std::max(widthPixels, 0);
    height_ = std::max(heightPixels, 0);
}

void GridModel::SetVisible(bool visible) {
    // Setting the same visibility again sends no notice.
    if (visible_ == visible) return;
    visible_ = visible;
    if (observer_) observer_->VisibilityChanged();
}

void GridModel::SetFormatString(std::u16string_view format) {
    // An empty format is one column without a header.
    const StringArray columns = format.empty() ? StringArray{std::u16string()} : SplitList(format, u"|");
    // Keeps at least one row for the headers and forces at least one fixed row, then clamps the
    // rest.
    Resize(std::max(rows_, 1), columns.Count());
    fixedRows_ = std::max(fixedRows_, 1);
    KeepInside();
    const int tpp = Screen().TwipsPerPixelX;
    for (int c = 0; c < columns.Count(); ++c) {
        std::u16string_view header = columns[c];
        int alignment = GridAlign::General;
        if (!header.empty() && (header[0] == u'<' || header[0] == u'^' || header[0] == u'>')) {
            alignment = header[0] == u'<' ? GridAlign::LeftCenter
                        : header[0] == u'^' ? GridAlign::CenterCenter
                                          : GridAlign::RightCenter;
            header.remove_prefix(1);
        }
        colAlignments_[c] = alignment;
        // Header cells are always centred, and each column's width fits its header text, or is the
        // default width when the header is empty.
        fixedAlignments_[c] = GridAlign::CenterCenter;
        texts_[Index(0, c)] = std::u16string(header);
        colWidths_[c] = header.empty() ? kDefaultColWidth : HeaderTextWidth(header, tpp);
    }
    NotifyReset();
}

void GridModel::AddItem(std::u16string_view rowText) {
    // The new row is announced as a reset before its cells are filled and reported.
    Resize(rows_ + 1, cols_);
    NotifyReset();
    SetRowText(rows_ - 1, rowText);
}

void GridModel::SetRowText(int row, std::u16string_view rowText) {
    if (row < 0 || row >= rows_) return;
    int col = 0;
    size_t start = 0;
    // Splits at tabs into successive columns; pieces beyond the last column are dropped, and
    // columns that get no piece keep their text.
    for (size_t i = 0; i <= rowText.size() && col < cols_; ++i) {
        if (i < rowText.size() && rowText[i] != u'\t') continue;
        texts_[Index(row, col++)] = std::u16string(rowText.substr(start, i - start));
        start = i + 1;
    }
    NotifyCells(row, 0, row, cols_ - 1);
}

}  // namespace kb
