#pragma once
// The main window's commands: the toolbar, the search box, the help pictures, the add and
// remove buttons and the two trees (clicks, popups, keys, in-place rename, dragging nodes
// and dropping files) handed to the engine's handlers, one handler per event.
#include <QObject>
#include <QPoint>
#include <QLineEdit>
#include <QPointer>

class QMenu;
class QTreeView;

namespace kb::editor {

class FormMainWindow;

class FormMainCommands final : public QObject {
    Q_OBJECT
public:
    // MIME type of a menu-tree node dragged inside the tree.
    static constexpr const char* kNodeMime = "application/x-kestrelbay-menu-node";

    // Builds the menu tree's popup and connects every control of the window.
    explicit FormMainCommands(FormMainWindow* window);

    // Starts the in-place edit of the menu tree's selected node (F2, the popup's rename).
    void BeginLabelEdit();
    // The editor of an in-place edit in progress; nullptr when none.
    QLineEdit* LabelEditor() const { return labelEditor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectToolbar();
    void ConnectTrees();
    void BuildMenuPopup();
    void SyncSelection(QTreeView* view);
    bool PresetTreeEvent(QEvent* event);
    bool MenuTreeEvent(QEvent* event);
    bool MenuTreeDragEvent(QEvent* event);
    void EndLabelEdit(bool accept);

    FormMainWindow* window_;
    QPointer<QLineEdit> labelEditor_;
    QPoint pressPos_;
    bool dragPending_ = false;
};

}  // namespace kb::editor
