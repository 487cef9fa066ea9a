#pragma once
// The developer window ("DEBUG"), shown beside the main window in the developer edition:
// the command-line values, the menu grid, the last built address with its browse button,
// the HTML box of the search-site analysis and the debug log. Every control carries its
// name as its objectName. The window shows the engine's state and forwards its events.
#include <QMainWindow>
#include <QTableView>
#include <functional>

#include "foundation/clsGrid.h"
#include "platform/EditorHost.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kb::editor {

class GridTableModel;

// The menu grid: a table view of a GridModel. It tells the grid where it scrolled and how
// large it is, shows the text of the cell under the mouse as its tooltip (clsGrid's cell
// mapping) and reports double clicks with the grid's current cell moved there.
class GridView final : public QTableView {
    Q_OBJECT
public:
    // `util` maps positions to cells; it is bound to `grid`.
    GridView(GridModel& grid, clsGrid& util, QWidget* parent = nullptr);
    GridTableModel* Adapter() const { return adapter_; }
    // The tooltip for a position in the view's own pixels.
    void MouseMoveAt(QPoint pos);

signals:
    void gridDoubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySizes();
    void ShowCursor();
    void ShowScroll();

    GridModel& grid_;
    GridTableModel* adapter_;
    clsGrid& util_;
    QLabel* corner_;
    bool syncing_ = false;
};

class FormDebugWindow final : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own, owned by the main window, which it docks to.
    explicit FormDebugWindow(QWidget* mainWindow);
    ~FormDebugWindow() override;

    // What the engine tells the window through the host.
    void ShowPart(WindowPart part);
    // Docked to the right of the main window with its top and height.
    void Dock();

    GridView* GridMenu() const { return gridMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Form_Resize();

    QWidget* mainWindow_;
    QWidget* client_;
    QListWidget* listPull_;
    GridView* gridMenu_;
    QLabel* label1_;
    QPushButton* commandBrowse_;
    QPlainTextEdit* textUrl_;
    QPlainTextEdit* textTool_;
    QPlainTextEdit* textCons_;
};

// The developer window on the main window, created at the first call and shown (not modal).
FormDebugWindow* ShowFormDebug(QWidget* mainWindow);
// The developer window of the main window; nullptr when it was never shown.
FormDebugWindow* FormDebugOf(QWidget* mainWindow);

}  // namespace kb::editor
