/*
 * Presents a GridModel as a Qt table. The constructor makes this model the grid's observer and the
 * destructor removes it, so the grid never calls a destroyed model. Table indexes are grid indexes
 * minus the fixed rows and columns. The last fixed row and column supply the headers. Each
 * observer call from the grid is turned into the matching Qt signal in table coordinates.
 */
#include "editor/GridTableModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

#include "editor/QtText.h"

namespace kb::editor {
namespace {

Qt::Alignment ToQtAlignment(int code) {
    if (code == GridAlign::General) return Qt::AlignLeft | Qt::AlignVCenter;
    // For any code other than General, the quotient picks left, centre or right and the remainder
    // picks top, centre or bottom. For example, code 5 gives 5/3 = 1, which is centre, and 5%3 =
    // 2, which is bottom.
    const int horizontal = code / 3, vertical = code % 3;
    Qt::Alignment a = horizontal == 0 ? Qt::AlignLeft : horizontal == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    a |= vertical == 0 ? Qt::AlignTop : vertical == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return a;
}

// Colour values are 0x00BBGGRR; values with the high bit name a system colour, which the
// view's own palette already shows.
QVariant Brush(uint32_t colour) {
    if (colour & 0x80000000u) return {};
    return QBrush(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

}  // namespace

GridTableModel::GridTableModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    grid_.SetObserver(this);
}

GridTableModel::~GridTableModel() { grid_.SetObserver(nullptr); }

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // The max keeps the count at zero when the fixed rows cover all of the grid's rows.
    return parent.isValid() ? 0 : std::max(0, grid_.Rows() - grid_.FixedRows());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, grid_.Cols() - grid_.FixedCols());
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = GridRow(index), col = GridCol(index);
    const GridCellFormat& format = grid_.Format(row, col);
    switch (role) {
        case Qt::DisplayRole: return ToQString(grid_.TextMatrix(row, col));
        case Qt::TextAlignmentRole: return QVariant::fromValue(ToQtAlignment(grid_.ColAlignment(col)));
        case Qt::ForegroundRole: return Brush(format.ForeColor);
        case Qt::BackgroundRole: return Brush(format.BackColor);
        case Qt::FontRole: {
            if (!format.Bold) return {};
            QFont font;
            font.setBold(true);
            return font;
        }
        default: return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool horizontal = orientation == Qt::Horizontal;
    const int fixed = horizontal ? grid_.FixedRows() : grid_.FixedCols();
    // If the grid has no fixed row, there are no column headers; if it has no fixed column, there
    // are no row headers.
    if (fixed == 0) return {};
    const int row = horizontal ? fixed - 1 : section + grid_.FixedRows();
    const int col = horizontal ? section + grid_.FixedCols() : fixed - 1;
    switch (role) {
        case Qt::DisplayRole: return ToQString(grid_.TextMatrix(row, col));
        case Qt::TextAlignmentRole: return QVariant::fromValue(ToQtAlignment(grid_.FixedAlignment(col)));
        default: return {};
    }
}

QModelIndex GridTableModel::IndexOf(int gridRow, int gridCol) const {
    return index(gridRow - grid_.FixedRows(), gridCol - grid_.FixedCols());
}

void GridTableModel::GridReset() {
    beginResetModel();
    // The reset is finished before gridReset is emitted, so its listeners already see the new row
    // and column counts.
    endResetModel();
    emit gridReset();
}

void GridTableModel::CellsChanged(int row0, int col0, int row1, int col1) {
    const int fr = grid_.FixedRows(), fc = grid_.FixedCols();
    const int cols = columnCount(), rows = rowCount();
    if (row0 < fr && cols > 0)
        emit headerDataChanged(Qt::Horizontal, std::clamp(col0 - fc, 0, cols - 1), std::clamp(col1 - fc, 0, cols - 1));
    if (col0 < fc && rows > 0)
        emit headerDataChanged(Qt::Vertical, std::clamp(row0 - fr, 0, rows - 1), std::clamp(row1 - fr, 0, rows - 1));
    // Cells in the fixed part are cut off. For example, with one fixed row and one fixed column,
    // grid cells (0,2)-(3,4) give table cells (0,1)-(2,3), and the horizontal headers 1 to 3 are
    // also reported.
    const int r0 = std::max(row0, fr) - fr, c0 = std::max(col0, fc) - fc;
    const int r1 = row1 - fr, c1 = col1 - fc;
    // A range that reaches past the table, or lies wholly in the fixed part, emits no dataChanged.
    if (r0 <= r1 && c0 <= c1 && r1 < rows && c1 < cols) emit dataChanged(index(r0, c0), index(r1, c1));
}

}  // namespace kb::editor
