/*
 * Builds the developer window and its menu grid as Qt widgets over engine state that FormDebug's
 * functions hold. GridView shows a GridModel through a GridTableModel adapter. It turns the grid's
 * twip sizes into pixel sections and keeps the scroll bars, current cell and selection in step
 * with the grid in both directions, with syncing_ stopping each side from echoing the other.
 * FormDebugWindow creates the controls, writes typed text back into the engine's text states and
 * passes menu, button and double-click events through RunHandler. It docks to the main window by
 * filtering that window's move, resize and hide events. ShowFormDebug creates the window once, as
 * a child of the main window, and FormDebugOf finds it again by its object name.
 */
#include "editor/FormDebug.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "editor/FormMain.h"
#include "editor/GridTableModel.h"
#include "editor/InputCodes.h"
#include "editor/QtText.h"
#include "engine/Utilities.h"
#include "forms/FormDebug.h"
#include "forms/FormDebugGrid.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainPanelEntry.h"
#include "foundation/ControlState.h"

namespace kb::editor {
namespace {

// Turns twips into whole pixels, truncating; a ratio of zero or less returns the value unchanged.
// At 15 twips per pixel, 1000 twips give 66 pixels.
int Pixels(int32_t twips, int twipsPerPixel) { return twipsPerPixel > 0 ? twips / twipsPerPixel : twips; }

// A size of zero or less keeps the family's default point size, as the grid's font is made.
QFont FontOf(const char* family, double points) {
    QFont font(QString::fromLatin1(family));
    if (points > 0) font.setPointSizeF(points);
    return font;
}

// The box is a child of parent, so it is deleted with the window; long lines wrap at the widget's
// width.
QPlainTextEdit* TextBox(QWidget* parent, const char* name, const QRect& place, const QFont& font) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(font);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return box;
}

// The box holds its lines joined by LF.
void ShowText(QPlainTextEdit* box, const TextBoxState& state) {
    // Setting the text only when it differs avoids a needless textChanged, which for the address
    // box would write the same text back into the engine's state.
    const QString text = ToQString(state.Text).replace(u"\r\n"_qs, u"\n"_qs);
    if (box->toPlainText() != text) box->setPlainText(text);
    QTextCursor cursor = box->textCursor();
    // The engine's start is clamped to the shown text, so a negative start puts the cursor at the
    // beginning and one past the end puts it at the end.
    cursor.setPosition(std::clamp(state.SelStart, 0, static_cast<int>(box->toPlainText().size())));
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
}

}  // namespace

// ---- the grid view ----

GridView::GridView(GridModel& grid, clsGrid& util, QWidget* parent)
    : QTableView(parent), grid_(grid), adapter_(new GridTableModel(grid, this)), util_(util), corner_(new QLabel(this)) {
    // The adapter has this view as its parent, so it is deleted with the view.
    setModel(adapter_);
    setFrameShape(QFrame::NoFrame);
    // The view is read-only: cells change only through the grid.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Scrolling by whole items makes a scroll-bar value a count of scrollable rows or columns,
    // which the valueChanged handlers below rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets narrow twip widths keep their small pixel size instead of being raised
    // to the header's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    corner_->setAlignment(Qt::AlignCenter);
    // The viewport, both headers and the corner label all send mouse moves and tooltip requests to
    // eventFilter, so the tooltip follows the mouse over every part of the grid.
    for (QWidget* w : {viewport(), static_cast<QWidget*>(horizontalHeader()), static_cast<QWidget*>(verticalHeader()),
                       static_cast<QWidget*>(corner_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Each change the adapter reports from the grid is shown by the matching method.
    connect(adapter_, &GridTableModel::gridReset, this, &GridView::ApplySizes);
    connect(adapter_, &GridTableModel::cursorChanged, this, &GridView::ShowCursor);
    connect(adapter_, &GridTableModel::scrollChanged, this, &GridView::ShowScroll);
    connect(adapter_, &GridTableModel::visibilityChanged, this, [this](bool visible) {
        // A grid shown again gets its sizes first, because ApplySizes skipped them while the grid
        // was hidden.
        if (visible) ApplySizes();
        setVisible(visible);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Bar values start at the first scrollable row: with 1 fixed row, value 3 sets TopRow to
        // 4. While syncing_ is set the bar is being set from the grid, and nothing is written
        // back.
        if (!syncing_) grid_.SetTopRow(value + grid_.FixedRows());
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) grid_.SetLeftCol(value + grid_.FixedCols());
    });
    // A click moves the grid's current cell; a double click is reported from there.
    auto moveCursor = [this](const QModelIndex& index) {
        // While the column and row are set, ShowCursor ignores any change the grid reports, so the
        // view's own click is not redrawn between the two calls.
        syncing_ = true;
        grid_.SetCol(adapter_->GridCol(index));
        grid_.SetRow(adapter_->GridRow(index));
        syncing_ = false;
    };
    // pressed fires on the button press, so the current cell moves before any double click is
    // reported.
    connect(this, &QAbstractItemView::pressed, this, moveCursor);
    connect(this, &QAbstractItemView::doubleClicked, this, [this, moveCursor](const QModelIndex& index) {
        moveCursor(index);
        emit gridDoubleClicked();
    });
    // The first sizes and visibility come straight from the grid, before any signal arrives.
    ApplySizes();
    setVisible(grid_.Visible());
}

void GridView::ApplySizes() {
    // A hidden grid is being refilled: its sizes are applied once it shows again.
    if (!grid_.Visible()) return;
    // The grid's sizes are in twips; the view's sections take them in pixels, so that a
    // position in the view maps to the same cell as in the grid.
    const int tx = Screen().TwipsPerPixelX, ty = Screen().TwipsPerPixelY;
    // Fixed rows and columns are drawn by the headers rather than as cells. With 1 fixed column of
    // 600 twips at 15 twips per pixel, the vertical header is 40 pixels wide.
    const int fr = grid_.FixedRows(), fc = grid_.FixedCols();
    int fixedWidth = 0, fixedHeight = 0;
    for (int c = 0; c < fc; ++c) fixedWidth += Pixels(grid_.ColWidth(c), tx);
    for (int r = 0; r < fr; ++r) fixedHeight += Pixels(grid_.RowHeight(r), ty);
    // A header with no fixed rows or columns behind it is hidden.
    verticalHeader()->setVisible(fc > 0);
    horizontalHeader()->setVisible(fr > 0);
    verticalHeader()->setFixedWidth(fixedWidth);
    horizontalHeader()->setFixedHeight(fixedHeight);
    // A section index is the grid index less the fixed count: grid column fc is view column 0.
    for (int c = fc; c < grid_.Cols(); ++c) horizontalHeader()->resizeSection(c - fc, Pixels(grid_.ColWidth(c), tx));
    for (int r = fr; r < grid_.Rows(); ++r) verticalHeader()->resizeSection(r - fr, Pixels(grid_.RowHeight(r), ty));
    // The corner label shows the cell where the last fixed row meets the last fixed column. It is
    // given the headers' combined size and raised above them.
    corner_->setText(fr > 0 && fc > 0 ? ToQString(grid_.TextMatrix(fr - 1, fc - 1)) : QString());
    corner_->setGeometry(0, 0, fixedWidth, fixedHeight);
    corner_->setVisible(fr > 0 && fc > 0);
    corner_->raise();
    // Scroll positions and the selection are shown again after the sections change size.
    ShowScroll();
    ShowCursor();
}

void GridView::ShowCursor() {
    // A change that comes from the view's own click is not shown back.
    if (syncing_) return;
    syncing_ = true;
    const QModelIndex current = adapter_->IndexOf(grid_.Row(), grid_.Col());
    const int fr = grid_.FixedRows(), fc = grid_.FixedCols();
    // The selection spans the current cell and RowSel/ColSel in either order, with its start kept
    // out of the fixed area. Row 5 and RowSel 2 with 1 fixed row give rows 2 to 5. Row 0 and
    // RowSel 0 give r0 1 and r1 0, an empty selection.
    const int r0 = std::max(std::min(grid_.Row(), grid_.RowSel()), fr), r1 = std::max(grid_.Row(), grid_.RowSel());
    const int c0 = std::max(std::min(grid_.Col(), grid_.ColSel()), fc), c1 = std::max(grid_.Col(), grid_.ColSel());
    QItemSelection selection;
    if (r0 <= r1 && c0 <= c1) selection.select(adapter_->IndexOf(r0, c0), adapter_->IndexOf(r1, c1));
    if (selectionModel()) {
        // NoUpdate moves the current index without touching the selection, which ClearAndSelect
        // then replaces whole.
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

void GridView::ShowScroll() {
    // Setting the bars emits valueChanged; syncing_ keeps those values from going back to the
    // grid.
    syncing_ = true;
    verticalScrollBar()->setValue(grid_.TopRow() - grid_.FixedRows());
    horizontalScrollBar()->setValue(grid_.LeftCol() - grid_.FixedCols());
    syncing_ = false;
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The grid is told the view's new width and height after each resize.
    grid_.SetSize(width(), height());
}

void GridView::MouseMoveAt(QPoint pos) {
    // The pixel position is scaled to twips for util_'s mapping. A negative column or row clears
    // the tooltip.
    const int16_t c = util_.GetCursorX(static_cast<float>(pos.x() * Screen().TwipsPerPixelX));
    const int16_t r = util_.GetCursorY(static_cast<float>(pos.y() * Screen().TwipsPerPixelY));
    setToolTip(c < 0 || r < 0 ? QString() : ToQString(grid_.TextMatrix(r, c)));
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::MouseMove) {
        // Positions are mapped from whichever part received the move into the view's own
        // coordinates, so every part maps to cells the same way.
        MouseMoveAt(widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint()));
    } else if (widget && event->type() == QEvent::ToolTip) {
        // The grid's own tooltip, whatever part of it the mouse is over.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (toolTip().isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTip(), this);
        // Returning true keeps the part from showing a tooltip of its own.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// ---- the window ----

FormDebugWindow::FormDebugWindow(QWidget* mainWindow)
    : QMainWindow(mainWindow, Qt::Window), mainWindow_(mainWindow), client_(new QWidget(this)) {
    namespace D = FormDebug::Design;
    // FormDebugOf finds the window again by this object name.
    setObjectName(u"FormDebug"_qs);
    setWindowTitle(u"DEBUG"_qs);
    client_->setObjectName(u"FormDebugClient"_qs);
    setCentralWidget(client_);

    QMenu* tool = menuBar()->addMenu(u"ツール"_qs);
    tool->setObjectName(u"Menu_Tool"_qs);
    QAction* analysis = tool->addAction(u"検索サイト解析"_qs);
    analysis->setObjectName(u"MenuTool_0"_qs);
    // The only tool entry, index 0. RunHandler turns the engine ending the program into leaving
    // the event loop.
    connect(analysis, &QAction::triggered, this, [] { RunHandler([] { FormDebug::MenuTool_Click(0); }); });

    const QFont gothic = FontOf("MeiryoKe_UIGothic", 9);
    listPull_ = new QListWidget(client_);
    listPull_->setObjectName(u"ListPull"_qs);
    listPull_->setGeometry(ToQRect(D::ListPull));
    listPull_->setFont(FontOf("MeiryoKe_Gothic", 8.25));

    // The label lies under the grid: it is seen while the grid is hidden (no entries).
    label1_ = new QLabel(u"There is no Menu!"_qs, client_);
    label1_->setObjectName(u"Label1"_qs);
    label1_->setGeometry(ToQRect(D::Label1));
    label1_->setFont(gothic);

    // The grid helper start-up made for this grid does the tooltip's cell mapping.
    FormDebug::MenuGridUtil().SetObject(&FormDebug::GridMenu());
    // The view shares the grid and its helper with the engine's FormDebug state; neither is owned
    // by the view.
    gridMenu_ = new GridView(FormDebug::GridMenu(), FormDebug::MenuGridUtil(), client_);
    gridMenu_->setObjectName(u"GridMenu"_qs);
    gridMenu_->setGeometry(ToQRect(D::GridMenu));
    gridMenu_->setFont(FontOf("MeiryoKe_UIGothic", 0));
    // A double click that yields a node shows it in the main window; a null node does nothing.
    connect(gridMenu_, &GridView::gridDoubleClicked, this, [] {
        RunHandler([] {
            const TreeNode* node = FormDebug::GridMenu_DblClick();
            if (node) FormMain::ShowMenuNode(node);
        });
    });

    commandBrowse_ = new QPushButton(client_);
    commandBrowse_->setObjectName(u"CommandBrowse"_qs);
    commandBrowse_->setGeometry(ToQRect(D::CommandBrowse));
    connect(commandBrowse_, &QPushButton::clicked, this, [] { RunHandler([] { FormDebug::CommandBrowse_Click(); }); });

    // TextCons is never written back: only the address and tool boxes copy their text into the
    // engine's state.
    textUrl_ = TextBox(client_, "TextUrl", ToQRect(D::TextUrl), gothic);
    textUrl_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textTool_ = TextBox(client_, "TextTool", ToQRect(D::TextTool), gothic);
    textCons_ = TextBox(client_, "TextCons", ToQRect(D::TextCons), gothic);
    // What the user types stays in the state the engine reads.
    connect(textUrl_, &QPlainTextEdit::textChanged, this,
            [this] { FormDebug::TextUrl().Text = FromQString(textUrl_->toPlainText()); });
    connect(textTool_, &QPlainTextEdit::textChanged, this,
            [this] { FormDebug::TextTool().Text = FromQString(textTool_->toPlainText()); });
    // Only the two boxes the user types in pass their key presses through eventFilter.
    for (QPlainTextEdit* box : {textUrl_, textTool_}) box->installEventFilter(this);
    // The boxes start out with whatever the engine already holds.
    ShowText(textUrl_, FormDebug::TextUrl());
    ShowText(textCons_, FormDebug::TextCons());
    ShowText(textTool_, FormDebug::TextTool());

    // Resizing the client lays out the controls again. The main window's moves, resizes and hides
    // dock or hide this window.
    client_->installEventFilter(this);
    if (mainWindow_) mainWindow_->installEventFilter(this);
    client_->resize(D::ClientWidth, D::ClientHeight);
    // The outer height adds the menu bar's height to the design's client height.
    resize(D::ClientWidth, D::ClientHeight + menuBar()->sizeHint().height());
}

// The engine's visibility flag is cleared on deletion as well as on hiding.
FormDebugWindow::~FormDebugWindow() { FormDebug::SetVisible(false); }

void FormDebugWindow::ShowPart(WindowPart part) {
    // Only the log and address boxes are refreshed from the engine; any other part is ignored
    // here.
    if (part == WindowPart::DebugLog) ShowText(textCons_, FormDebug::TextCons());
    if (part == WindowPart::DebugUrl) ShowText(textUrl_, FormDebug::TextUrl());
}

void FormDebugWindow::Dock() {
    // With no main window there is nothing to dock to.
    if (!mainWindow_) return;
    const QRect main = mainWindow_->frameGeometry();
    const QRect frame = frameGeometry();
    const FormDebug::Rect place =
        FormDebug::Dock(FormDebug::Rect{main.x(), main.y(), main.width(), main.height()}, frame.width());
    move(place.Left, place.Top);
    // The outer height is the main window's; the frame's own share comes off the inside.
    resize(width(), std::max(0, place.Height - (frame.height() - height())));
}

void FormDebugWindow::Form_Resize() {
    // ListPull and Label1 keep their design places; the grid and the three boxes follow the layout
    // for the client size.
    const FormDebug::Layout l = FormDebug::LayOut(client_->width(), client_->height());
    gridMenu_->setGeometry(ToQRect(l.GridMenu));
    textUrl_->setGeometry(ToQRect(l.TextUrl));
    textCons_->setGeometry(ToQRect(l.TextCons));
    textTool_->setGeometry(ToQRect(l.TextTool));
}

bool FormDebugWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        Form_Resize();
    } else if (watched == mainWindow_) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize: Dock(); break;
            // Closing the main window takes this one with it.
            case QEvent::Hide: hide(); break;
            default: break;
        }
    } else if (event->type() == QEvent::KeyPress && (watched == textUrl_ || watched == textTool_)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // IsSelectAllKey decides from the key and the shift bits whether the press selects all;
        // that press is consumed.
        if (FormDebug::IsSelectAllKey(key->key(), ShiftBits(key->modifiers()))) {
            static_cast<QPlainTextEdit*>(watched)->selectAll();
            return true;
        }
        // Ctrl+A with other keys held selects nothing.
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormDebugWindow::showEvent(QShowEvent* event) {
    // The engine learns the window is visible only after Qt has shown it.
    QMainWindow::showEvent(event);
    FormDebug::SetVisible(true);
}

void FormDebugWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    FormDebug::SetVisible(false);
}

FormDebugWindow* FormDebugOf(QWidget* mainWindow) {
    // Only a direct child with that name counts; a null main window gives nullptr.
    return mainWindow ? mainWindow->findChild<FormDebugWindow*>(u"FormDebug"_qs, Qt::FindDirectChildrenOnly)
                      : nullptr;
}

FormDebugWindow* ShowFormDebug(QWidget* mainWindow) {
    FormDebugWindow* window = FormDebugOf(mainWindow);
    // Docking comes after show, because the window system reports this window's frame only once it
    // is on the screen; a second call shows and docks the same window again.
    if (!window) window = new FormDebugWindow(mainWindow);
    window->show();
    window->Dock();
    return window;
}

}  // namespace kb::editor
