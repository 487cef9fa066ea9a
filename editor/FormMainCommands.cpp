/*
 * Connects the main window's widgets to the engine's FormMain handlers, running every handler
 * through Run. The constructor builds the menu tree's popup, hooks up the toolbar, search box,
 * help pictures and add/remove buttons, then the two trees, so the window must already have built
 * those controls. The event filter takes keys, clicks and drag events on the trees, the search box
 * and the in-place label editor. pressPos_ and dragPending_ carry a left press in the menu tree to
 * a later move that may start a drag. labelEditor_ is the editor opened by BeginLabelEdit and
 * removed by EndLabelEdit.
 */
#include "editor/FormMainCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "editor/ControlFunctions.h"
#include "editor/FormMain.h"
#include "editor/InputCodes.h"
#include "editor/PictureControls.h"
#include "editor/QtText.h"
#include "editor/TreeItemModel.h"
#include "engine/Utilities.h"
#include "forms/FormMainCommands.h"

namespace kb::editor {
namespace {

// RunHandler's result is dropped. Callers that need a value capture a local by reference and read
// it afterwards, so it keeps its starting value (false, or an empty optional) when the handler
// does not run to its end.
void Run(const std::function<void()>& handler) { RunHandler(handler); }

// qobject_cast gives null when the view's model is not a TreeItemModel.
TreeItemModel* ModelOf(const QTreeView* view) { return qobject_cast<TreeItemModel*>(view->model()); }

// pos is in viewport coordinates, as indexAt expects, which is what mouse events on the viewport
// carry.
TreeNode* NodeAt(const QTreeView* view, const QPoint& pos) { return TreeItemModel::NodeOf(view->indexAt(pos)); }

// Return, or Enter on the keypad.
bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The help pictures by control name.
struct HelpPicture {
    // Compared with the objectName of the widget that received the event.
    const char* name;
    // A plain function pointer, so only lambdas without captures can fill it.
    void (*click)();
};
// The elements of the ImagePanelHelp control array take captureless lambdas that pass their index.
// The table is searched linearly on each left-button release the filter sees.
const HelpPicture kHelpPictures[] = {
    {"ImageMyMenuHelp", &FormMain::ImageMyMenuHelp_Click},
    {"ImagePresetHelp", &FormMain::ImagePresetHelp_Click},
    {"ImageSearchPanelHelp", &FormMain::ImageSearchPanelHelp_Click},
    {"ImagePanelHelp_0", [] { FormMain::ImagePanelHelp_Click(0); }},
    {"ImagePanelHelp_1", [] { FormMain::ImagePanelHelp_Click(1); }},
};

// Paints the node the drag would drop on as a selected one, while a drag is on.
class DropHighlightDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The highlight is added only while MenuTreeUtil reports an active drag, so a DropHighlight
    // left set afterwards paints nothing. Callers repaint the viewport to make a change show.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const TreeNode* node = TreeItemModel::NodeOf(index);
        if (node && node->Model() && node == node->Model()->DropHighlight() && MenuTreeUtil().DragActive())
            option->state |= QStyle::State_Selected;
    }
};

}  // namespace

// Parented to the window, so it is deleted with it. BuildMenuPopup names the popup's items before
// anything else relies on their order.
FormMainCommands::FormMainCommands(FormMainWindow* window) : QObject(window), window_(window) {
    setObjectName(u"FormMainCommands"_qs);
    BuildMenuPopup();
    ConnectToolbar();
    ConnectTrees();
}

// Item i of the popup stands for engine index i. Separators and the samples submenu also take a
// slot and a MenuMenu_i name, so the actions list stays aligned with the engine's enable flags
// used in MenuTreeEvent.
void FormMainCommands::BuildMenuPopup() {
    QMenu* popup = window_->MenuMenu();
    for (int i = 0; i < FormMain::kMenuMenuItems; ++i) {
        const QString caption = ToQString(FormMain::kMenuMenuCaptions[i]);
        QAction* action = nullptr;
        if (caption.isEmpty()) {
            action = popup->addSeparator();
        } else if (i == FormMain::kMenuMenuSamples) {
            auto* samples = new QMenu(caption, popup);
            samples->setObjectName(u"Menu_Sample"_qs);
            const auto& groups = FormMain::SampleGroups();
            for (int k = 0; k < static_cast<int>(groups.size()); ++k) {
                QAction* item = samples->addAction(ToQString(groups[k].caption));
                item->setObjectName(u"Menu_Sample_%1"_qs.arg(k));
                // k is captured by value, so each sample item calls the engine with its own group
                // index.
                connect(item, &QAction::triggered, this, [k] { Run([k] { FormMain::Menu_Sample_Click(k); }); });
            }
            action = popup->addMenu(samples);
        } else {
            action = popup->addAction(caption);
            connect(action, &QAction::triggered, this, [this, i] {
                bool edit = false;
                // A true result asks for the selected node's label to be edited. It stays false if
                // the handler did not finish.
                Run([&] { edit = FormMain::MenuMenu_Click(i); });
                if (edit) BeginLabelEdit();
            });
        }
        action->setObjectName(u"MenuMenu_%1"_qs.arg(i));
    }
    // value(0) yields null on an empty list, which leaves the popup without a default action.
    popup->setDefaultAction(popup->actions().value(0));
    QMenu* presetPopup = window_->MenuPreset();
    // The preset popup's actions come from the window. Only the first one is wired here, to
    // MenuPreset_Click(0).
    presetPopup->setDefaultAction(presetPopup->actions().value(0));
    if (QAction* add = presetPopup->actions().value(0))
        connect(add, &QAction::triggered, this, [] { Run([] { FormMain::MenuPreset_Click(0); }); });
}

void FormMainCommands::ConnectToolbar() {
    // Buttons are known to the engine by their objectName. Unnamed actions and separators are
    // skipped.
    for (QAction* action : window_->TBar()->actions()) {
        const std::u16string key = FromQString(action->objectName());
        if (key.empty() || action->isSeparator()) continue;
        // The outer lambda copies the key. The inner one may take it by reference because Run
        // calls it before returning.
        connect(action, &QAction::triggered, this, [key] { Run([&key] { FormMain::TBar_ButtonClick(key); }); });
    }
    QComboBox* search = window_->ComboSearch();
    // The window keeps the engine's text up to date first; then tabs and breaks go.
    connect(search, &QComboBox::editTextChanged, this, [] { Run(&FormMain::ComboSearch_Change); });
    // The window system hands keys to the box itself, which passes them to its line edit
    // directly: Enter is caught on the box (and on the line edit, where input methods and
    // a focus that lands on it deliver).
    search->installEventFilter(this);
    // lineEdit() is null for a combo box that is not editable.
    if (QLineEdit* edit = search->lineEdit()) edit->installEventFilter(this);
    // Help pictures the window does not have are skipped. The clicks themselves are handled on
    // release in eventFilter.
    for (const HelpPicture& picture : kHelpPictures)
        if (QWidget* label = window_->findChild<QWidget*>(QString::fromLatin1(picture.name)))
            label->installEventFilter(this);
    connect(window_->CommandAdd(), &QAbstractButton::clicked, this, [] { Run([] { FormMain::CommandAdd_Click(); }); });
    connect(window_->CommandRemove(), &QAbstractButton::clicked, this, [] { Run(&FormMain::CommandRemove_Click); });
}

void FormMainCommands::SyncSelection(QTreeView* view) {
    // The user's selection becomes the engine's; the engine's comes back unchanged.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, [view](const QModelIndex& current) {
        TreeItemModel* model = ModelOf(view);
        TreeNode* node = TreeItemModel::NodeOf(current);
        // The check keeps the engine from being told again about a node it already holds, when its
        // own selection change moves the view's current index.
        if (model && model->Tree().SelectedItem() != node) model->Tree().SetSelectedItem(node);
    });
}

void FormMainCommands::ConnectTrees() {
    QTreeView* proj = window_->TreeProj();
    QTreeView* menu = window_->TreeMenu();
    for (QTreeView* view : {proj, menu}) {
        SyncSelection(view);
        view->viewport()->installEventFilter(this);
        // Built-in editing is off because label edits go through BeginLabelEdit's own line edit.
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // The views themselves get the keyboard context-menu event and the menu tree's key presses.
    // Their viewports get the mouse and drag events.
    proj->installEventFilter(this);
    menu->installEventFilter(this);
    // Drag events then reach MenuTreeDragEvent through the viewport's filter.
    menu->viewport()->setAcceptDrops(true);
    menu->setItemDelegate(new DropHighlightDelegate(menu));
    connect(proj, &QAbstractItemView::clicked, this,
            [](const QModelIndex& index) { Run([&] { FormMain::TreeProj_NodeClick(TreeItemModel::NodeOf(index)); }); });
    connect(proj, &QAbstractItemView::doubleClicked, this, [] { Run(&FormMain::TreeProj_DblClick); });
    connect(menu, &QAbstractItemView::clicked, this,
            [](const QModelIndex& index) { Run([&] { FormMain::TreeMenu_NodeClick(TreeItemModel::NodeOf(index)); }); });
    // Enter on a node chosen with the keyboard shows it, as a click does.
    connect(proj, &QAbstractItemView::activated, this,
            [](const QModelIndex& index) { Run([&] { FormMain::TreeProj_NodeClick(TreeItemModel::NodeOf(index)); }); });
    connect(menu, &QAbstractItemView::activated, this,
            [](const QModelIndex& index) { Run([&] { FormMain::TreeMenu_NodeClick(TreeItemModel::NodeOf(index)); }); });
}

// Checks run in order. The first that applies decides whether the event is consumed, and returning
// false lets the widget handle it as usual.
bool FormMainCommands::eventFilter(QObject* watched, QEvent* event) {
    // The keyboard's menu key (or Shift+F10) opens a tree's popup on its selected node, as a
    // right click on that node does.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        for (QTreeView* view : {window_->TreeProj(), window_->TreeMenu()}) {
            if (watched != view && watched != view->viewport()) continue;
            TreeItemModel* model = ModelOf(view);
            // With no selected node the event is still consumed, so no popup opens.
            const QModelIndex index = model->IndexOf(model->Tree().SelectedItem());
            if (!index.isValid()) return true;
            view->scrollTo(index);
            const QPoint at = view->visualRect(index).center();
            // The right press is made at the centre of the node's row and fed back through the
            // viewport branch. The tree's own handler then treats it exactly like a mouse click
            // there, popup position included.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                              Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            return eventFilter(view->viewport(), &press);
        }
    }
    // Everything on the viewports goes to the tree-specific handlers, so the checks below never
    // see viewport events.
    if (watched == window_->TreeProj()->viewport()) return PresetTreeEvent(event);
    if (watched == window_->TreeMenu()->viewport()) return MenuTreeEvent(event);
    if (watched == window_->TreeMenu() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete and F2 are mapped to the engine's key codes and consumed even when the handler
        // fails. Other keys go on to the view.
        if (key != Qt::Key_Delete && key != Qt::Key_F2) return false;
        bool edit = false;
        Run([&] {
            edit = FormMain::TreeMenu_KeyDown(key == Qt::Key_Delete ? FormMain::kKeyDelete : FormMain::kKeyF2);
        });
        if (edit) BeginLabelEdit();
        return true;
    }
    QComboBox* search = window_->ComboSearch();
    if ((watched == search || watched == search->lineEdit()) && event->type() == QEvent::KeyPress) {
        if (!IsEnterKey(static_cast<QKeyEvent*>(event)->key())) return false;  // the others are the box's
        // Enter is consumed so the combo box does not act on it itself.
        Run([] { FormMain::ComboSearch_KeyDown(FormMain::kKeyReturn); });
        return true;
    }
    if (watched == labelEditor_ && event->type() == QEvent::KeyPress) {
        // The edit ends here and the key goes no further: a line edit leaves Enter to its
        // parents, and the tree would take it as a choice of its current node.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || IsEnterKey(key)) {
            // Escape closes the editor and discards its text.
            EndLabelEdit(key != Qt::Key_Escape);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const HelpPicture& picture : kHelpPictures)
            if (watched->objectName() == QLatin1String(picture.name)) {
                Run(picture.click);
                // Consumed so the picture does nothing else with the release.
                return true;
            }
    }
    return false;
}

bool FormMainCommands::PresetTreeEvent(QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Only right presses are taken. Left presses and the rest reach the view and its click
    // signals.
    if (mouse->button() != Qt::RightButton) return false;
    bool popup = false;
    Run([&] {
        popup = FormMain::TreeProj_MouseDown(FormMain::kRightButton,
                                             NodeAt(window_->TreeProj(), mouse->position().toPoint()));
    });
    // The press is consumed even when the engine declines the popup, so a right click never moves
    // the view's selection.
    if (popup) window_->MenuPreset()->popup(mouse->globalPosition().toPoint());
    return true;
}

bool FormMainCommands::MenuTreeEvent(QEvent* event) {
    QTreeView* view = window_->TreeMenu();
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint pos = mouse->position().toPoint();
            std::optional<FormMain::MenuMenuEnabled> enabled;
            // The engine hears every press, with its node, before the view reacts.
            Run([&] { enabled = FormMain::TreeMenu_MouseDown(ButtonBits(mouse->button()), NodeAt(view, pos)); });
            if (mouse->button() == Qt::LeftButton) {
                pressPos_ = pos;
                // A drag can only begin if the press gave the engine a node to drag.
                dragPending_ = MenuTreeUtil().DraggedNode() != nullptr;
                return false;  // the view selects the node
            }
            if (mouse->button() != Qt::RightButton) return false;
            if (enabled) {
                const QList<QAction*> items = window_->MenuMenu()->actions();
                // Bounded by both counts, so a short actions list cannot be indexed past its end.
                for (int i = 0; i < FormMain::kMenuMenuItems && i < items.size(); ++i)
                    items[i]->setEnabled((*enabled)[i]);
                window_->MenuMenu()->popup(mouse->globalPosition().toPoint());
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!dragPending_ || !(mouse->buttons() & Qt::LeftButton)) return false;
            // Moves shorter than the drag distance are swallowed so the view does not start its
            // own selection drag. For example, a press at (10,10) and a move to (14,13) give a
            // Manhattan length of 7, still below a distance of 10.
            if ((mouse->position().toPoint() - pressPos_).manhattanLength() < QApplication::startDragDistance())
                return true;
            // Cleared before the engine is asked, so a refused drag is not tried again until the
            // next left press.
            dragPending_ = false;
            bool dragging = false;
            Run([&] { dragging = FormMain::TreeMenu_MouseMove(FormMain::kLeftButton, ShiftBits(mouse->modifiers())); });
            if (!dragging) return true;
            auto* drag = new QDrag(view);
            auto* data = new QMimeData;
            TreeNode* dragged = MenuTreeUtil().DraggedNode();
            // The node's key travels as UTF-8 under kNodeMime. With no dragged node the payload is
            // empty but the format is still present.
            data->setData(QString::fromLatin1(kNodeMime), dragged ? ToQString(dragged->Key()).toUtf8() : QByteArray());
            drag->setMimeData(data);
            const QModelIndex index = ModelOf(view)->IndexOf(dragged);
            const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
            if (!icon.isNull()) drag->setPixmap(icon.pixmap(16, 16));
            // exec runs its own loop until the drop or cancel. The drag and drop events in between
            // come back through MenuTreeDragEvent.
            drag->exec(Qt::MoveAction);
            // Repaints the rows the delegate may have drawn as the drop target.
            view->viewport()->update();
            return true;
        }
        case QEvent::MouseButtonRelease: dragPending_ = false; return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return MenuTreeDragEvent(event);
        // Consumed so the view's own drag handling stays out.
        case QEvent::DragLeave: return true;
        default: return false;
    }
}

bool FormMainCommands::MenuTreeDragEvent(QEvent* event) {
    QTreeView* view = window_->TreeMenu();
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const bool node = data->hasFormat(QString::fromLatin1(kNodeMime));
    // Only node drags and URL drags are taken. Anything else is refused and kept from the view.
    if (!node && !data->hasUrls()) {
        drop->ignore();
        return true;
    }
    if (event->type() == QEvent::DragEnter) {
        drop->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::DragMove) {
        if (!node) {
            drop->acceptProposedAction();
            return true;
        }
        bool target = false;
        // For node drags the engine judges the node under the cursor and may move its drop
        // highlight, so the viewport is repainted before the answer.
        Run([&] { target = FormMain::TreeMenu_DragOver(NodeAt(view, drop->position().toPoint())); });
        view->viewport()->update();
        if (target)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    if (node) {
        // The engine takes the dragged node and the target from its own drag state.
        Run(&FormMain::TreeMenu_DragDrop);
    } else {
        std::vector<std::u16string> files;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) files.push_back(FromQString(url.toLocalFile()));
        Run([&] { FormMain::TreeMenu_OLEDragDrop(files); });
    }
    drop->acceptProposedAction();
    return true;
}

// Places a line edit over the selected node's row, widened to the viewport's right edge. Any open
// edit is closed first without saving. Nothing opens when no node is selected.
void FormMainCommands::BeginLabelEdit() {
    QTreeView* view = window_->TreeMenu();
    TreeItemModel* model = ModelOf(view);
    const QModelIndex index = model->IndexOf(model->Tree().SelectedItem());
    if (!index.isValid()) return;
    EndLabelEdit(false);
    view->scrollTo(index);
    QRect rect = view->visualRect(index);
    rect.setRight(view->viewport()->width() - 1);
    labelEditor_ = new QLineEdit(view->viewport());
    labelEditor_->setObjectName(u"TreeMenuLabelEdit"_qs);
    labelEditor_->setGeometry(rect);
    SetTypingLimit(labelEditor_, 0);
    labelEditor_->setText(index.data(Qt::DisplayRole).toString());
    labelEditor_->selectAll();
    labelEditor_->installEventFilter(this);
    // editingFinished also fires when the editor loses focus, so leaving it saves the text.
    connect(labelEditor_, &QLineEdit::editingFinished, this, [this] { EndLabelEdit(true); });
    labelEditor_->show();
    labelEditor_->setFocus();
}

// The text is read before the editor goes. deleteLater is used because this can run inside the
// editor's own signal or event. The engine receives the text only when accept is true, after the
// menu tree has focus again.
void FormMainCommands::EndLabelEdit(bool accept) {
    if (!labelEditor_) return;
    QLineEdit* editor = labelEditor_;
    labelEditor_ = nullptr;  // a focus change while it goes ends nothing twice
    const std::u16string text = FromQString(editor->text());
    editor->hide();
    editor->deleteLater();
    window_->TreeMenu()->setFocus();
    if (accept) Run([&] { FormMain::TreeMenu_AfterLabelEdit(text); });
}

}  // namespace kb::editor
