/*
 * Drives one GridModel through its current cell and selection: most members move the cursor to
 * reach a cell, and those that must restore it save it with Note and restore it with PutBack.
 * HiddenWhile hides the grid during bulk work and restores its visibility on every exit path. The
 * grid file is a quoted text line followed by a little-endian binary part. ParseGridFile and
 * ParseBinaryPart read all of it into a GridFile before Load changes the grid, so a bad file
 * leaves the grid untouched.
 */
#include "foundation/clsGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/CommonArray.h"
#include "foundation/CommonWildcard.h"
#include "foundation/FileNumbers.h"
#include "foundation/clsFile.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

// Grids a file may describe: 16-bit coordinates, and no more cells than a grid shows.
constexpr int32_t kMaxDimension = 0x7FFF;
// 1 << 20 is 1,048,576 cells: 1024 × 1024 passes, 0x7FFF × 32 (1,048,544) passes, and 0x7FFF × 33
// (1,081,311) fails.
constexpr int64_t kMaxCells = 1 << 20;

// The int64_t parameters keep the product of two large values from overflowing. A negative value,
// such as a uint32 above 0x7FFFFFFF cast to int32, fails the first two tests.
bool SizeAllowed(int64_t cols, int64_t rows) {
    return cols >= 0 && rows >= 0 && cols <= kMaxDimension && rows <= kMaxDimension && cols * rows <= kMaxCells;
}

// Hides the grid for a bulk operation and shows it again as it was.
class HiddenWhile {
public:
    // Visibility is captured before hiding, so the destructor restores the state the grid had on
    // entry. With hide false, neither constructor nor destructor touches the grid.
    HiddenWhile(GridModel& grid, bool hide) : grid_(grid), was_(grid.Visible()), hide_(hide) {
        if (hide_) grid_.SetVisible(false);
    }
    // Runs on early returns too, so Save and SaveCSV give the grid back its visibility even when
    // the file fails to open.
    ~HiddenWhile() {
        if (hide_) grid_.SetVisible(was_);
    }
    HiddenWhile(const HiddenWhile&) = delete;
    HiddenWhile& operator=(const HiddenWhile&) = delete;

private:
    GridModel& grid_;
    bool was_;
    bool hide_;
};

// ---- little-endian binary part of the grid file ----

void PutInt32(std::string& out, int32_t value) {
    // Least significant byte first: 0x01020304 is written as 04 03 02 01.
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutInt16(std::string& out, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

// Each read first checks Left() and returns nullopt without advancing when too few bytes remain.
// It keeps a reference, so the vector must outlive the reader.
class ByteReader {
public:
    ByteReader(const std::vector<uint8_t>& bytes, size_t at) : bytes_(bytes), at_(at) {}
    bool AtEnd() const { return at_ == bytes_.size(); }
    size_t Left() const { return bytes_.size() - at_; }
    std::optional<uint32_t> U32() {
        if (Left() < 4) return std::nullopt;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
        at_ += 4;
        return v;
    }
    std::optional<uint16_t> U16() {
        if (Left() < 2) return std::nullopt;
        // Each byte is promoted to int before the shift, so the high byte cannot overflow.
        const auto v = static_cast<uint16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
        at_ += 2;
        return v;
    }
    std::optional<std::string> Bytes(size_t count) {
        if (Left() < count) return std::nullopt;
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), count);
        at_ += count;
        return s;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_;
};

// What a grid file holds, read in full before anything of the grid changes.
struct GridFile {
    int32_t cols = 0;
    int32_t rows = 0;
    std::u16string text;
    std::vector<uint32_t> fore, back;  // empty without the colour block
    std::vector<std::u16string> fontNames;
    std::vector<float> fontSizes;  // empty without the font block
};

// A flag as the file stores it: -1 true, 0 false; anything else is no grid file.
std::optional<bool> Flag(std::optional<uint16_t> value) {
    // 0xFFFF is what PutInt16(-1) writes. A missing value (nullopt) equals neither constant, so it
    // also yields nullopt.
    if (value == 0xFFFF) return true;
    if (value == 0) return false;
    return std::nullopt;
}

std::optional<GridFile> ParseBinaryPart(const std::vector<uint8_t>& bytes, size_t at) {
    ByteReader in(bytes, at);
    GridFile file;
    // The fields are read in the order Save writes them: columns, rows, colour flag, font flag.
    const auto cols = in.U32(), rows = in.U32();
    const auto colours = Flag(in.U16()), fonts = Flag(in.U16());
    if (!cols || !rows || !colours || !fonts) return std::nullopt;
    // A count above INT32_MAX turns negative here and is then rejected by SizeAllowed.
    file.cols = static_cast<int32_t>(*cols);
    file.rows = static_cast<int32_t>(*rows);
    if (!SizeAllowed(file.cols, file.rows)) return std::nullopt;
    const auto cells = static_cast<size_t>(file.cols) * static_cast<size_t>(file.rows);
    if (*colours) {
        // A single check covers both the fore and back blocks (4 bytes each per cell), so the
        // loops below can dereference U32 unchecked. With at most 1 << 20 cells, cells * 8 cannot
        // overflow.
        if (in.Left() < cells * 8) return std::nullopt;
        for (auto* block : {&file.fore, &file.back})
            for (size_t i = 0; i < cells; ++i) block->push_back(*in.U32());
    }
    if (*fonts) {
        for (size_t i = 0; i < cells; ++i) {
            const auto length = in.U16();
            // Here `length` tests whether the count was read, not whether it is nonzero. A zero
            // length reads an empty name; a missing length or a short name ends the parse.
            const auto name = length ? in.Bytes(*length) : std::nullopt;
            if (!name) return std::nullopt;
            file.fontNames.push_back(FromAnsi(*name));
        }
        for (size_t i = 0; i < cells; ++i) {
            const auto bits = in.U32();
            if (!bits) return std::nullopt;
            // Reinterprets the stored bits exactly as Save's bit_cast produced them. NaN,
            // infinities, zero, negatives and sizes above 4096 all reject the file.
            const float size = std::bit_cast<float>(*bits);
            if (!std::isfinite(size) || size <= 0 || size > 4096) return std::nullopt;
            file.fontSizes.push_back(size);
        }
    }
    // Trailing bytes reject the file. This is what lets ParseGridFile reject a quote and CR LF
    // inside the text whose remainder does not parse exactly to the last byte.
    if (!in.AtEnd()) return std::nullopt;
    return file;
}

// The text part is a double quote, the text and a double quote before CR LF; as a cell
// may hold a double quote itself, the end is the first quote and line end after which a
// whole binary part follows.
std::optional<GridFile> ParseGridFile(const std::vector<uint8_t>& bytes) {
    // Example: the bytes `"a"` CR LF followed by 12 binary bytes (1, 1, 0, 0). At end = 2 the
    // binary part starts at index 5, parses to the end, and the text is the single byte at index
    // 1: "a".
    if (bytes.empty() || bytes[0] != '"') return std::nullopt;
    // The bound end + 2 < size keeps bytes[end + 2] in range. Candidates are tried from the left,
    // and the first whose remainder parses is taken.
    for (size_t end = 1; end + 2 < bytes.size(); ++end) {
        if (bytes[end] != '"' || bytes[end + 1] != '\r' || bytes[end + 2] != '\n') continue;
        auto file = ParseBinaryPart(bytes, end + 3);
        if (!file) continue;
        // Skips the opening quote and stops before the closing one, then converts from the ANSI
        // code page.
        file->text = FromAnsi(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 1, end - 1));
        return file;
    }
    return std::nullopt;
}

}  // namespace

clsGrid::Cursor clsGrid::Note() const {
    return Cursor{grid_->Col(), grid_->Row(), grid_->ColSel(), grid_->RowSel()};
}

// Sets the current cell first and then the selection's far corner, the same order that Fill,
// GetClip, Save and LoadCSV use.
void clsGrid::PutBack(const Cursor& cursor) {
    grid_->SetCol(cursor.col);
    grid_->SetRow(cursor.row);
    grid_->SetColSel(cursor.colSel);
    grid_->SetRowSel(cursor.rowSel);
}

void clsGrid::Point(int16_t xx, int16_t yy, int32_t Col_F, int32_t Col_B) {
    if (!grid_) return;
    grid_->SetCol(xx);
    grid_->SetRow(yy);
    if (Col_F != -1) grid_->SetCellForeColor(static_cast<uint32_t>(Col_F));
    if (Col_B != -1) grid_->SetCellBackColor(static_cast<uint32_t>(Col_B));
}

// Example: Fill(2, 3) with both corners -1 colours only cell (2, 3). The current cell, row and
// fill style are saved before anything moves.
void clsGrid::Fill(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int32_t Col_F, int32_t Col_B, bool FlgDch) {
    if (!grid_ || (Col_F == -1 && Col_B == -1)) return;
    if (x2 == -1) x2 = x1;
    if (y2 == -1) y2 = y1;
    const int col = grid_->Col(), row = grid_->Row(), fillStyle = grid_->FillStyle();
    HiddenWhile hidden(*grid_, FlgDch);
    grid_->SetCol(x1);
    grid_->SetRow(y1);
    grid_->SetColSel(x2);
    grid_->SetRowSel(y2);
    grid_->SetFillStyle(1);
    if (Col_F != -1) grid_->SetCellForeColor(static_cast<uint32_t>(Col_F));
    if (Col_B != -1) grid_->SetCellBackColor(static_cast<uint32_t>(Col_B));
    // Only the current cell returns to its saved place; the selection's far corner stays at (x2,
    // y2).
    PutBack(Cursor{col, row, x2, y2});
    grid_->SetFillStyle(fillStyle);
}

void clsGrid::Font(int16_t x1, int16_t y1, int16_t x2, int16_t y2, std::u16string_view FontName, float FontSize,
                   bool FlgDch) {
    if (!grid_) return;
    if (x2 == -1) x2 = x1;
    if (y2 == -1) y2 = y1;
    const int col = grid_->Col(), row = grid_->Row(), fillStyle = grid_->FillStyle();
    HiddenWhile hidden(*grid_, FlgDch);
    // Unlike Fill, the font is set one cell at a time, and the selection corner is never moved.
    for (int c = x1; c <= x2; ++c)
        for (int r = y1; r <= y2; ++r) {
            grid_->SetCol(c);
            grid_->SetRow(r);
            grid_->SetCellFontName(std::u16string(FontName));
            grid_->SetCellFontSize(FontSize);
        }
    grid_->SetCol(col);
    grid_->SetRow(row);
    grid_->SetFillStyle(fillStyle);
}

// As a side effect, the current cell stays at (xx, yy). The unsigned colour is returned in its
// int32 bit pattern.
int32_t clsGrid::GetForeColor(int16_t xx, int16_t yy) {
    if (!grid_) return 0;
    grid_->SetCol(xx);
    grid_->SetRow(yy);
    return static_cast<int32_t>(grid_->CellFormat().ForeColor);
}

int32_t clsGrid::GetBackColor(int16_t xx, int16_t yy) {
    if (!grid_) return 0;
    grid_->SetCol(xx);
    grid_->SetRow(yy);
    return static_cast<int32_t>(grid_->CellFormat().BackColor);
}

void clsGrid::Clear(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!grid_) return;
    for (int c = x1; c <= x2; ++c)
        for (int r = y1; r <= y2; ++r) grid_->SetTextMatrix(r, c, u"");
    // TextMatrix writes do not move the cursor; only this final step does, even when x1 > x2
    // leaves the loop empty.
    grid_->SetCol(x2);
    grid_->SetRow(y2);
}

namespace {

// The parts of a text between separators (an empty text is one empty part).
StringArray Parts(std::u16string_view text, std::u16string_view separator) {
    // An empty text still gives one empty part, so SetClipH or SetClipV with "" clears the start
    // cell.
    return text.empty() ? StringArray{std::u16string()} : SplitList(text, separator);
}

}  // namespace

void clsGrid::SetClipH(int16_t xx, int16_t yy, std::u16string_view Mes) {
    if (!grid_) return;
    const auto parts = Parts(Mes, u"\t");
    // Parts past the last column are dropped. Only the column is bounded; the row yy is used as
    // given.
    for (int i = 0; i < parts.Count() && xx + i < grid_->Cols(); ++i) grid_->SetTextMatrix(yy, xx + i, parts[i]);
}

std::u16string clsGrid::GetClipH(int16_t xx, int16_t yy, int16_t Wd) {
    std::u16string text;
    if (!grid_) return text;
    // TABs go only between texts, so a Wd of 0 or less returns "".
    for (int i = 0; i < Wd && xx + i < grid_->Cols(); ++i) {
        if (i > 0) text += u'\t';
        text += grid_->TextMatrix(yy, xx + i);
    }
    return text;
}

void clsGrid::SetClipV(int16_t xx, int16_t yy, std::u16string_view Mes) {
    if (!grid_) return;
    const auto parts = Parts(Mes, u"\r\n");
    for (int i = 0; i < parts.Count() && yy + i < grid_->Rows(); ++i) grid_->SetTextMatrix(yy + i, xx, parts[i]);
}

std::u16string clsGrid::GetClipV(int16_t xx, int16_t yy, int16_t Wd) {
    std::u16string text;
    if (!grid_) return text;
    // The default Wd of -1 fails the first test, which is why GetClipV returns "" when Wd is not
    // given.
    for (int i = 0; i < Wd && yy + i < grid_->Rows(); ++i) {
        if (i > 0) text += u"\r\n";
        text += grid_->TextMatrix(yy + i, xx);
    }
    return text;
}

std::u16string clsGrid::GetClip(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    if (!grid_) return {};
    grid_->SetCol(x0);
    grid_->SetRow(y0);
    grid_->SetColSel(x1 == -1 ? x0 : x1);
    grid_->SetRowSel(y1 == -1 ? y0 : y1);
    // The selection is left in place after the text is read.
    return grid_->Clip();
}

void clsGrid::SetPicture(int16_t x0, int16_t y0, std::u16string_view Pic, int16_t alignment) {
    if (!grid_) return;
    grid_->SetCol(x0);
    grid_->SetRow(y0);
    grid_->SetCellPictureAlignment(alignment);
    grid_->SetCellPicture(std::u16string(Pic));
}

void clsGrid::RemovePicture(int16_t x0, int16_t y0) {
    if (!grid_) return;
    grid_->SetCol(x0);
    grid_->SetRow(y0);
    grid_->SetCellPicture(u"");
}

void clsGrid::Push() {
    if (grid_) pushed_ = Note();
}

// pushed_ starts all zero, so Pop before any Push puts the cell and corner at (0, 0).
void clsGrid::Pop() {
    if (grid_) PutBack(pushed_);
}

bool clsGrid::Search(std::u16string_view Word, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t SerDir,
                     bool FlgMov, bool FlgNxt, bool FlgBld) {
    if (!grid_) return false;
    const Cursor noted = Note();
    if (x0 == -1) x0 = 0;
    if (y0 == -1) y0 = 0;
    if (x1 == -1 || x1 > grid_->Cols() - 1) x1 = static_cast<int16_t>(grid_->Cols() - 1);
    if (y1 == -1 || y1 > grid_->Rows() - 1) y1 = static_cast<int16_t>(grid_->Rows() - 1);
    // With FlgNxt the scan starts one step from the current cell on its row. With SerDir 0 that
    // step is zero, so the current cell itself is tested.
    int col = FlgNxt ? grid_->Col() + SerDir : x0;
    int row = FlgNxt ? grid_->Row() : y0;
    for (;;) {
        // Wrapping example over (0,0)-(2,1) with SerDir 1: from (2,0) col becomes 3, then wraps to
        // (0,1).
        if (col > x1) {
            col = x0;
            ++row;
        } else if (col < x0) {
            col = x1;
            --row;
        }
        // The scan ends when the row leaves the range, and every miss restores the noted cursor.
        if (row > y1 || row < 0) break;
        if (WildcardMatch(grid_->TextMatrix(row, col), Word)) {
            if (!FlgMov) {
                PutBack(noted);
                return true;
            }
            grid_->SetCol(col);
            grid_->SetRow(row);
            if (FlgBld) grid_->SetCellFontBold(true);
            // The grid scrolls only when needed, and then the matching row becomes the top row.
            if (!grid_->RowIsVisible(row)) grid_->SetTopRow(row);
            return true;
        }
        // Without a direction there is no other cell to go to.
        if (SerDir == 0) break;
        col += SerDir;
    }
    PutBack(noted);
    return false;
}

void clsGrid::SwapRow(int16_t RowA, int16_t RowB) {
    if (!grid_ || RowA == RowB) return;
    for (int c = 0; c < grid_->Cols(); ++c) {
        // The exchange covers every column of the grid, whatever range was searched or selected.
        std::u16string a = grid_->TextMatrix(RowA, c);
        grid_->SetTextMatrix(RowA, c, grid_->TextMatrix(RowB, c));
        grid_->SetTextMatrix(RowB, c, std::move(a));
    }
}

namespace {

// The item whose band holds `pos`, over items positioned by `position` and sized by `size`
// with scrolling from `first`: -2 outside, -1 before `first`.
template <typename Position, typename Size>
int16_t ItemAt(float pos, int first, int count, Position position, Size size) {
    // Trace with positions 0, 300, 700, widths 300, 400, 500 and first = 1: pos 200 gives -1, pos
    // 500 gives 1, pos 900 gives 2 (below 700 + 500), and pos 1300 gives -2.
    if (pos < 0 || count <= 0) return -2;
    if (first >= count) return -1;
    if (pos < static_cast<float>(position(first))) return -1;
    const int last = count - 1;
    // Each item ends where the next one starts, so only the last item needs its size.
    for (int k = first + 1; k <= last; ++k)
        if (pos < static_cast<float>(position(k))) return static_cast<int16_t>(k - 1);
    if (pos < static_cast<float>(position(last) + size(last))) return static_cast<int16_t>(last);
    return -2;
}

}  // namespace

int16_t clsGrid::GetCursorX(float X) const {
    if (!grid_) return -2;
    return ItemAt(
        X, grid_->LeftCol(), grid_->Cols(), [this](int k) { return grid_->ColPos(k); },
        [this](int k) { return grid_->ColWidth(k); });
}

int16_t clsGrid::GetCursorY(float y) const {
    if (!grid_) return -2;
    return ItemAt(
        y, grid_->TopRow(), grid_->Rows(), [this](int k) { return grid_->RowPos(k); },
        [this](int k) { return grid_->RowHeight(k); });
}

// Lays the file out as ParseGridFile reads it. The binary part follows the text line directly, and
// Load looks for the text's end at a quote followed by CR LF.
void clsGrid::Save(bool FlgCol, bool FlgFnt) {
    if (!grid_) return;
    HiddenWhile hidden(*grid_, true);
    const Cursor noted = Note();
    clsFile file;
    const int16_t number = file.OpenWrite(FileName, 1, true);
    // The HiddenWhile above already restores visibility on this return.
    if (number < 0) return;  // the failure was shown; nothing is written
    grid_->SetCol(0);
    grid_->SetRow(0);
    grid_->SetColSel(grid_->Cols() - 1);
    grid_->SetRowSel(grid_->Rows() - 1);
    // The whole grid is selected so that Clip returns every cell; PutBack undoes this selection at
    // the end.
    std::u16string quoted(1, u'"');
    quoted.append(grid_->Clip()).push_back(u'"');
    FilePrintLine(number, quoted);

    const int cols = grid_->Cols(), rows = grid_->Rows();
    std::string bytes;
    PutInt32(bytes, cols);
    PutInt32(bytes, rows);
    // Flags are written as -1 or 0, the only two values that Flag accepts.
    PutInt16(bytes, FlgCol ? -1 : 0);
    PutInt16(bytes, FlgFnt ? -1 : 0);
    auto eachCell = [&](auto write) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) write(grid_->Format(r, c));
    };
    if (FlgCol) {
        eachCell([&](const GridCellFormat& f) { PutInt32(bytes, static_cast<int32_t>(f.ForeColor)); });
        eachCell([&](const GridCellFormat& f) { PutInt32(bytes, static_cast<int32_t>(f.BackColor)); });
    }
    if (FlgFnt) {
        // Each name as its length in bytes (16-bit) and its bytes in the ANSI code page.
        eachCell([&](const GridCellFormat& f) {
            std::string name = ToAnsi(f.FontName);
            if (name.size() > 0xFFFF) name.resize(0xFFFF);
            // The double cast keeps the bit pattern: a 40,000-byte name is stored as 0x9C40 and
            // read back by U16 as 40,000.
            PutInt16(bytes, static_cast<int16_t>(static_cast<uint16_t>(name.size())));
            bytes += name;
        });
        // Storing the float's raw bits lets Load restore the exact size.
        eachCell([&](const GridCellFormat& f) { PutInt32(bytes, std::bit_cast<int32_t>(f.FontSize)); });
    }
    FilePutBytes(number, bytes);
    // Every block is written row by row and column by column, the order in which Load indexes
    // cells with i.
    PutBack(noted);
    FileClose(number);
}

bool clsGrid::Load() {
    if (!grid_) return false;
    clsFile file;
    // A failed open yields no bytes, which ParseGridFile rejects at its first test.
    const std::vector<uint8_t> bytes = file.OpenReadBinary(FileName);
    const std::optional<GridFile> loaded = ParseGridFile(bytes);
    if (!loaded) return false;  // nothing of the grid has changed

    HiddenWhile hidden(*grid_, true);
    // The grid is resized only after the whole file has parsed.
    grid_->SetCols(loaded->cols);
    grid_->SetRows(loaded->rows);
    grid_->SetCol(0);
    grid_->SetRow(0);
    grid_->SetColSel(loaded->cols - 1);
    grid_->SetRowSel(loaded->rows - 1);
    grid_->SetClip(loaded->text);
    const int fillStyle = grid_->FillStyle();
    // Fill style 0 is set for the per-cell writes while the selection still spans the whole grid
    // from the SetClip step; the former style is restored afterwards.
    grid_->SetFillStyle(0);
    size_t i = 0;
    // i = r × cols + c, matching Save's row-major order. It advances even when the cell is
    // skipped.
    for (int r = 0; r < loaded->rows; ++r)
        for (int c = 0; c < loaded->cols; ++c, ++i) {
            if (loaded->fore.empty() && loaded->fontSizes.empty()) continue;
            grid_->SetCol(c);
            grid_->SetRow(r);
            if (!loaded->fore.empty()) {
                grid_->SetCellForeColor(loaded->fore[i]);
                // back is never empty when fore is not, because ParseBinaryPart fills both in the
                // same pass.
                grid_->SetCellBackColor(loaded->back[i]);
            }
            if (!loaded->fontSizes.empty()) {
                grid_->SetCellFontName(loaded->fontNames[i]);
                grid_->SetCellFontSize(loaded->fontSizes[i]);
            }
        }
    grid_->SetFillStyle(fillStyle);
    // Example: a 5 × 10 grid ends on column 1, row 9. A single-column grid ends on column 0.
    grid_->SetCol(std::min(1, loaded->cols - 1));
    grid_->SetRow(loaded->rows - 1);
    return true;
}

void clsGrid::SaveCSV(bool FlgTAB, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    if (!grid_) return;
    const std::u16string_view separator = FlgTAB ? u"\t" : u",";
    const int lastCol = x1 == -1 ? grid_->Cols() - 1 : x1;
    const int lastRow = y1 == -1 ? grid_->Rows() - 1 : y1;
    HiddenWhile hidden(*grid_, true);
    const Cursor noted = Note();
    clsFile file;
    const int16_t number = file.OpenWrite(FileName, 1, true);
    if (number < 0) return;
    // Each cell is wrapped in double quotes with the separator between cells: cells a and b give
    // "a","b". The inner text is not changed.
    for (int r = y0; r <= lastRow; ++r) {
        std::u16string line;
        for (int c = x0; c <= lastCol; ++c) {
            line.push_back(u'"');
            line.append(grid_->TextMatrix(r, c)).push_back(u'"');
            if (c < lastCol) line += separator;
        }
        FilePrintLine(number, line);
    }
    PutBack(noted);
    FileClose(number);
}

bool clsGrid::LoadCSV(std::u16string_view Dlm, int16_t Ofst, bool FlgAdd) {
    if (!grid_) return false;
    clsFile file;
    const StringGrid table = file.OpenReadArrayCSV(FileName, Dlm, false);
    // Nothing to load (a failed open, an empty file, or no line from Ofst on) leaves the
    // grid as it is, as does a table larger than a grid can be.
    const int first = std::max<int>(Ofst, 0);
    // Nothing is loaded when the table is empty or when the offset lies beyond its last row.
    if (!table.IsAllocated() || first > table.UBoundRow()) return false;
    // Example: a table with rows 0–9 and Ofst 2 loads 8 rows.
    const int loadedRows = table.UBoundRow() - first + 1;
    const int firstTarget = FlgAdd ? grid_->Rows() : 0;
    const int cols = FlgAdd ? std::min(grid_->Cols(), table.Columns()) : table.Columns();
    // The int64_t sum avoids overflow. An oversized result is rejected before the grid changes.
    if (!SizeAllowed(cols, static_cast<int64_t>(firstTarget) + loadedRows)) return false;

    HiddenWhile hidden(*grid_, true);
    const Cursor noted = Note();
    grid_->SetCols(cols);
    grid_->SetRows(firstTarget + loadedRows);
    for (int r = first; r <= table.UBoundRow(); ++r) {
        std::u16string joined;
        for (int c = 0; c < table.Columns(); ++c) {
            if (c > 0) joined += u'\t';
            joined += table(c, r);
        }
        grid_->SetCol(0);
        grid_->SetRow(firstTarget + r - first);
        grid_->SetColSel(grid_->Cols() - 1);
        grid_->SetClip(joined);
    }
    PutBack(noted);
    return true;
}

int32_t clsGrid::VisibleRows() const {
    if (!grid_) return 0;
    // The height is multiplied by twips per pixel so it can be compared with the summed row
    // heights.
    const int64_t height = static_cast<int64_t>(grid_->Height()) * Screen().TwipsPerPixelY;
    int64_t sum = 0;
    for (int i = 0; i < grid_->Rows(); ++i) {
        sum += grid_->RowHeight(i);
        // Example: 1500 units of height, rows of 300 each and 1 fixed row. The sum reaches 1500 at
        // i = 4, so the result is 2.
        if (sum >= height) return i - grid_->FixedRows() - 1;
    }
    return grid_->Rows();
}

int32_t clsGrid::VisibleCols() const {
    if (!grid_) return 0;
    const int64_t width = static_cast<int64_t>(grid_->Width()) * Screen().TwipsPerPixelX;
    int64_t sum = 0;
    for (int i = 0; i < grid_->Cols(); ++i) {
        sum += grid_->ColWidth(i);
        // Unlike VisibleRows, no extra 1 is subtracted. If the widths never reach the width, the
        // column count is returned.
        if (sum >= width) return i - grid_->FixedCols();
    }
    return grid_->Cols();
}

int32_t clsGrid::BottomRow() const {
    if (!grid_) return 0;
    // Returns the row before the first hidden one from TopRow on, or the row count when none is
    // hidden.
    for (int r = grid_->TopRow(); r < grid_->Rows(); ++r)
        if (!grid_->RowIsVisible(r)) return r - 1;
    return grid_->Rows();
}

}  // namespace kb
