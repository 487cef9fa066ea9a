#pragma once
// The editor's main window. Every control carries its name as its objectName (an element
// of a control array as name_index). The widgets show the engine's state and forward the
// user's actions; the decisions stay in the engine. The panes stand where the engine's
// layout function puts them.
#include <QWidget>
#include <functional>

#include "forms/FormMainLayout.h"
#include "platform/EditorHost.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QTreeView;

namespace kb::editor {

class FormMainCommands;
class ParameterPanelWidget;
class PictureButton;
class MouseStrip;
class TreeItemModel;
class WebMainView;

// A rectangle of the engine's layout as Qt's.
inline QRect ToQRect(const FormMain::Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

class FormMainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit FormMainWindow(QWidget* parent = nullptr);
    ~FormMainWindow() override;

    // What the engine tells the window through the host.
    void ShowPart(WindowPart part);
    void LoadStep(WindowLoadStep step);

    // The layout (Form_Resize): also for the panel code, after it builds or clears the panel.
    void Form_Resize();

    bool FinishRequested() const { return finishRequested_; }
    WebMainView* WebMain() const { return webMain_; }
    QAction* ToolbarButton(const QString& key) const;

    // Named places for the commands, the parameter panel and the developer window built on
    // this window.
    QToolBar* TBar() const { return tbar_; }
    QToolBar* TBarCtxt() const { return tbarCtxt_; }
    QWidget* Draw() const { return draw_; }
    QWidget* Base() const { return base_; }
    QScrollBar* VScroll() const { return vscroll_; }
    QTreeView* TreeMenu() const { return treeMenu_; }
    QTreeView* TreeProj() const { return treeProj_; }
    QComboBox* ComboSearch() const { return comboSearch_; }
    QLabel* LabelGroupTitle() const { return labelGroupTitle_; }
    ParameterPanelWidget* PanelWidget() const { return panel_; }
    PictureButton* CommandAdd() const { return commandAdd_; }
    PictureButton* CommandRemove() const { return commandRemove_; }
    QMenu* MenuPreset() const { return menuPreset_; }  // Menu_Preset, the preset tree's popup
    QMenu* MenuMenu() const { return menuMenu_; }      // Menu_Menu, the menu tree's popup

    // The splitter's mouse handlers.
    void SplitStripMouseMove(int button, double y);
    void SplitBarMouseDown();
    void SplitBarMouseMove(int cursorY);
    void SplitBarMouseUp();
    bool SplitDragging() const { return splitDragging_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbar();
    void BuildControls();
    void BindEngineState();
    void FollowTree(QTreeView* view, TreeItemModel* model);
    void ApplyLayout(const FormMain::Layout& layout);
    void KeepPlacement();
    void KeepFrameWithinLimits();
    void ShowSearchBox();
    void ShowPanel();

    bool finishRequested_ = false;
    bool splitDragging_ = false;
    bool showingSearchBox_ = false;
    bool sizeLimited_ = false;  // the load has set the size limits

    QToolBar* tbar_ = nullptr;
    QComboBox* comboSearch_ = nullptr;
    QLabel* picturePanel_ = nullptr;
    PictureButton* commandRemove_ = nullptr;
    PictureButton* commandAdd_ = nullptr;
    QLabel* imageMyMenu_ = nullptr;
    QTreeView* treeMenu_ = nullptr;
    PictureButton* checkSlide_ = nullptr;
    PictureButton* commandFinish_ = nullptr;
    QLabel* imagePreset_ = nullptr;
    QTreeView* treeProj_ = nullptr;
    MouseStrip* pictureSplit_ = nullptr;
    QWidget* shapeSplit_ = nullptr;
    MouseStrip* picSplitBar_ = nullptr;
    QLabel* pictureTitle_ = nullptr;
    QLabel* labelGroupTitle_ = nullptr;
    QToolBar* tbarCtxt_ = nullptr;
    QWidget* base_ = nullptr;
    QWidget* draw_ = nullptr;
    QLabel* imagePanel_[2] = {nullptr, nullptr};
    QScrollBar* vscroll_ = nullptr;
    WebMainView* webMain_ = nullptr;
    ParameterPanelWidget* panel_ = nullptr;
    QStatusBar* sbar_ = nullptr;
    QLabel* sbarPanel_[2] = {nullptr, nullptr};
    QMenu* menuPreset_ = nullptr;
    QMenu* menuMenu_ = nullptr;
    TreeItemModel* menuModel_ = nullptr;
    TreeItemModel* presetModel_ = nullptr;
    FormMainCommands* commands_ = nullptr;
};

// Runs a handler of the window: when it ends the program, the event loop is left with the
// program's exit code instead of the process exiting under Qt's feet.
// True when the handler ran to its end.
bool RunHandler(const std::function<void()>& handler);

}  // namespace kb::editor
