#pragma once
// A Qt table model over a GridModel: the grid's scrolling cells are the table's cells, its
// last fixed row the column headers and its last fixed column the row headers. The
// grid's observer calls become the model's signals.
#include <QAbstractTableModel>

#include "foundation/GridModel.h"

namespace kb::editor {

class GridTableModel final : public QAbstractTableModel, private GridModelObserver {
    Q_OBJECT
public:
    explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);
    ~GridTableModel() override;

    GridModel& Grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The table's index of a grid cell (invalid inside the fixed part), and back.
    QModelIndex IndexOf(int gridRow, int gridCol) const;
    int GridRow(const QModelIndex& index) const { return index.row() + grid_.FixedRows(); }
    int GridCol(const QModelIndex& index) const { return index.column() + grid_.FixedCols(); }

signals:
    void gridReset();
    void cursorChanged();
    void visibilityChanged(bool visible);
    void scrollChanged();

private:
    void GridReset() override;
    void CellsChanged(int row0, int col0, int row1, int col1) override;
    void CursorChanged() override { emit cursorChanged(); }
    void VisibilityChanged() override { emit visibilityChanged(grid_.Visible()); }
    void ScrollChanged() override { emit scrollChanged(); }

    GridModel& grid_;
};

}  // namespace kb::editor
