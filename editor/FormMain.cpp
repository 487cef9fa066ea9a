/*
 * Builds the editor's main window from Qt widgets placed by FormMain's design rectangles and keeps
 * them in step with engine state held by FormMain's functions. The constructor tells the engine
 * the screen size. It then builds the toolbar, the controls and the search-box bindings, and makes
 * the command object last. The engine drives the window through ShowPart and LoadStep. Form_Resize
 * feeds sizes to FormMain::LayOut, and ApplyLayout places the controls from the result. Resize,
 * move and state events record the placement in twips and keep the size within the engine's
 * limits. Closing asks FormMain::QueryUnload through RunHandler, which turns a ProgramEnded into
 * leaving the event loop.
 */
#include "editor/FormMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "editor/ControlFunctions.h"
#include "editor/FirstIdle.h"
#include "editor/FormDebug.h"
#include "editor/FormMainCommands.h"
#include "editor/ParameterPanelWidget.h"
#include "editor/PictureControls.h"
#include "editor/Pictures.h"
#include "editor/QtPrompt.h"
#include "editor/QtText.h"
#include "editor/TreeItemModel.h"
#include "editor/WebMainView.h"
#include "engine/IeMenu.h"
#include "forms/FormMainClose.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"
#include "forms/FormMainToolbar.h"
#include "foundation/ControlObj.h"
#include "foundation/ControlState.h"
#include "platform/App.h"

namespace kb::editor {
namespace {

// The seven pictures launcher mode exchanges, by control: browser mode, launcher mode.
struct PicturePair {
    // The control's object name, which LoadStep looks up with findChild.
    const char* control;
    // The picture the control is built with.
    const char* browser;
    // The picture LoadStep LauncherPictures puts in its place.
    const char* launcher;
};
// A control in this table that is neither a PictureButton nor a QLabel is skipped by LoadStep.
constexpr PicturePair kTitlePictures[] = {
    {"PicturePanel", "panel", "launcher_panel"}, {"ImagePreset", "preset", "launcher_preset"},
    {"ImageMyMenu", "menu", "launcher_menu"},    {"CommandAdd", "add", "launcher_add"},
    {"CommandRemove", "remove", "launcher_remove"}, {"ImagePanel_0", "panel_lu_browser", "panel_lu"},
    {"ImagePanel_1", "panel_rd_browser", "panel_rd"},
};

// Controls are found elsewhere by object name, so each one gets its design name and rectangle here
// and is returned for chaining.
template <typename W>
W* Named(W* widget, const char* name, const FormMain::Rect& at) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(ToQRect(at));
    return widget;
}

QLabel* PictureLabel(QWidget* parent, const char* name, const FormMain::Rect& at, const QString& picture,
                     const char16_t* tooltip = nullptr) {
    auto* label = Named(new QLabel(parent), name, at);
    // The picture is scaled to the design rectangle's size; a null tooltip leaves none.
    label->setPixmap(Picture(picture, QSize(at.Width, at.Height)));
    if (tooltip) label->setToolTip(ToQString(tooltip));
    return label;
}

// The split bar takes one of the system's colours while dragged and another at rest.
void PaintWith(QWidget* widget, QPalette::ColorRole role) {
    QPalette palette = widget->palette();
    // The Window role is what an auto-filled background paints with, so copying the chosen role's
    // colour into it recolours the bar.
    palette.setColor(QPalette::Window, palette.color(role));
    widget->setPalette(palette);
}

// The picture of the title strip's image-list key ("PANEL", "COMMENT_LAUNCHER" ...).
QString TitlePictureName(std::u16string_view key) { return u"title_"_qs + ToQString(std::u16string(key)).toLower(); }

// Twips per pixel, used to store the placement in twips and to turn it back into pixels.
double TwipsX() { return Screen().TwipsPerPixelX; }
double TwipsY() { return Screen().TwipsPerPixelY; }

}  // namespace

// Returns true when the handler runs to its end. When the engine ends the program it returns false
// and leaves the event loop with the program's exit code. Any other exception passes through.
bool RunHandler(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const app::ProgramEnded& ended) {
        LeaveEventLoop(ended.exitCode);
        return false;
    }
}

FormMainWindow::FormMainWindow(QWidget* parent) : QWidget(parent) {
    // The engine places the window and sets its limits by the real screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Only the pixel width and height come from the primary screen; without one, the screen
        // metrics are left as they were.
        ScreenMetrics metrics;
        metrics.WidthPixels = screen->geometry().width();
        metrics.HeightPixels = screen->geometry().height();
        SetScreen(metrics);
    }
    setObjectName(u"FormMain"_qs);
    // The design's client size, before any placement from the engine.
    resize(FormMain::Design::ClientWidth, FormMain::Design::ClientHeight);
    BuildToolbar();
    BuildControls();
    BindEngineState();
    // The commands are made last, once every control they watch exists.
    commands_ = new FormMainCommands(this);
}

// The commands watch the window's controls and read them on every event; they go first,
// before QWidget's teardown deletes the controls in turn and their last events arrive.
// The window's own handlers of its controls' signals end here too: QWidget's teardown
// hides the window, and the search box losing the focus then signals a window that is no
// longer whole.
FormMainWindow::~FormMainWindow() {
    delete commands_;
    // Each child's connections to this window are cut, so none of the window's handlers run during
    // QWidget's teardown.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void FormMainWindow::BuildToolbar() {
    tbar_ = Named(new QToolBar(this), "TBar", FormMain::Design::TBar);
    tbar_->setMovable(false);
    tbar_->setFloatable(false);
    tbar_->setIconSize(QSize(16, 16));
    // kTBar lists the buttons in order: an empty picture makes a separator, "*" a fixed-width
    // blank, and anything else a picture button with its tooltip. Every action gets the button's
    // key as its object name, which ToolbarButton looks up.
    for (const FormMain::TBarButtonDesign& b : FormMain::kTBar) {
        QAction* action = nullptr;
        if (b.picture.empty()) {
            action = tbar_->addSeparator();
        } else if (b.picture == "*") {
            auto* space = new QWidget(tbar_);
            space->setFixedSize(FormMain::kTBarSpaceWidth, 20);
            action = tbar_->addWidget(space);
        } else {
            action = tbar_->addAction(PictureIcon(QString::fromLatin1(b.picture.data(), b.picture.size())), QString());
            action->setToolTip(ToQString(std::u16string(b.toolTip)));
        }
        action->setObjectName(ToQString(std::u16string(b.key)));
        // Developer buttons hidden here can be shown by LoadStep DeveloperButtons.
        action->setVisible(b.visible);
    }
    // The search box is a child of the toolbar, placed by its design rectangle and later by the
    // layout.
    comboSearch_ = Named(new QComboBox(tbar_), "ComboSearch", FormMain::Design::ComboSearch);
    comboSearch_->setEditable(true);
    comboSearch_->setInsertPolicy(QComboBox::NoInsert);
    SetTypingLimit(comboSearch_->lineEdit(), 0);  // a text of its history comes back whole
}

QAction* FormMainWindow::ToolbarButton(const QString& key) const {
    // A linear search by key; nullptr when no action has it, so every caller checks.
    for (QAction* action : tbar_->actions())
        if (action->objectName() == key) return action;
    return nullptr;
}

void FormMainWindow::BuildControls() {
    using namespace FormMain;
    picturePanel_ = PictureLabel(this, "PicturePanel", Design::PicturePanel, u"panel"_qs);
    // The remove button is disabled until ShowPanel applies the panel's CommandRemoveEnabled.
    commandRemove_ = Named(new PictureButton(picturePanel_), "CommandRemove", Design::CommandRemove);
    commandRemove_->SetPictures(u"remove"_qs);
    commandRemove_->setToolTip(u"選んだメニューを削除します。"_qs);
    commandRemove_->setEnabled(false);
    commandAdd_ = Named(new PictureButton(picturePanel_), "CommandAdd", Design::CommandAdd);
    commandAdd_->SetPictures(u"add"_qs);
    commandAdd_->setToolTip(u"選んだプリセットをメニューに登録します。"_qs);
    PictureLabel(picturePanel_, "ImagePanelHelp_0", Design::ImagePanelHelp0, u"help"_qs,
                 u"このパネルについてのヘルプを表示します。")
        ->setCursor(Qt::WhatsThisCursor);
    PictureLabel(picturePanel_, "ImagePanelHelp_1", Design::ImagePanelHelp1, u"maker"_qs,
                 u"クリックするとターンホロウのプロダクトを表示します。")
        ->setCursor(Qt::PointingHandCursor);

    imageMyMenu_ = PictureLabel(this, "ImageMyMenu", Design::ImageMyMenu, u"menu"_qs);
    treeMenu_ = Named(new QTreeView(this), "TreeMenu", Design::TreeMenu);
    checkSlide_ = Named(new PictureButton(this), "CheckSlide", Design::CheckSlide);
    // The slide button's checked state is read by Form_Resize as SlidePressed.
    checkSlide_->setCheckable(true);
    checkSlide_->SetPictures(u"slide"_qs, u"slide_pressed"_qs);
    checkSlide_->setToolTip(
        u"メニューツリーを伸縮します。メニュー編集時にはメニューツリーを広げると操作しやすいでしょう。"_qs);
    PictureLabel(this, "ImageMyMenuHelp", Design::ImageMyMenuHelp, u"help"_qs, u"メニューツリーのヘルプを表示します。")
        ->setCursor(Qt::WhatsThisCursor);
    // FirstIdle presses the button with this object name when asked to finish at idle.
    commandFinish_ = Named(new PictureButton(this), "CommandFinish", Design::CommandFinish);
    commandFinish_->SetPictures(u"finish"_qs);
    commandFinish_->setToolTip(
        u"設定が終わったらここを押して反映して終了です。普通にウィンドウを閉じるボタンを押しても構わないです。"_qs);

    imagePreset_ = PictureLabel(this, "ImagePreset", Design::ImagePreset, u"preset"_qs);
    PictureLabel(this, "ImagePresetHelp", Design::ImagePresetHelp, u"help"_qs, u"搭載されているプリセット一覧を表示します。")
        ->setCursor(Qt::WhatsThisCursor);
    treeProj_ = Named(new QTreeView(this), "TreeProj", Design::TreeProj);

    // The strip holds the white split marker, whose top the mouse sets through
    // SplitStripMouseMove.
    pictureSplit_ = Named(new MouseStrip(this), "PictureSplit", Design::PictureSplit);
    pictureSplit_->setAutoFillBackground(true);
    pictureSplit_->setBackgroundRole(QPalette::Dark);  // the application-workspace colour
    shapeSplit_ = Named(new QWidget(pictureSplit_), "ShapeSplit", Design::ShapeSplit);
    shapeSplit_->setAutoFillBackground(true);
    // A child takes its parent's background role unless it has its own: the marker would
    // fill with the strip's colour.
    shapeSplit_->setBackgroundRole(QPalette::Window);
    QPalette white = shapeSplit_->palette();
    white.setColor(QPalette::Window, Qt::white);
    shapeSplit_->setPalette(white);
    // The bar can be dragged up and down; SplitBarMouseUp turns its drop position into the
    // marker's.
    picSplitBar_ = Named(new MouseStrip(this), "PicSplitBar", Design::PicSplitBar);
    picSplitBar_->setAutoFillBackground(true);
    picSplitBar_->setCursor(Qt::SizeVerCursor);

    // A white strip with its picture at the picture's own size at the left.
    pictureTitle_ = PictureLabel(this, "PictureTitle", Design::PictureTitle, TitlePictureName(u"PANEL"));
    // With no scaling by alignment, the picture stays at the top left of the white strip.
    pictureTitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureTitle_->setAutoFillBackground(true);
    QPalette titleWhite = pictureTitle_->palette();
    titleWhite.setColor(QPalette::Window, Qt::white);
    pictureTitle_->setPalette(titleWhite);
    labelGroupTitle_ = Named(new QLabel(u"タイトル"_qs, pictureTitle_), "LabelGroupTitle", Design::LabelGroupTitle);
    labelGroupTitle_->setAttribute(Qt::WA_TranslucentBackground);
    tbarCtxt_ = Named(new QToolBar(pictureTitle_), "TBarCtxt", Design::TBarCtxt);
    tbarCtxt_->setIconSize(QSize(16, 16));
    PictureLabel(pictureTitle_, "ImageSearchPanelHelp", Design::ImageSearchPanelHelp, u"help"_qs,
                 u"検索パネルのヘルプを表示します。")
        ->setCursor(Qt::WhatsThisCursor);

    base_ = Named(new QWidget(this), "Base", Design::Base);
    // The drawing area starts hidden, and the panel widget fills it.
    draw_ = Named(new QWidget(base_), "Draw", Design::Draw);
    draw_->hide();
    imagePanel_[0] = PictureLabel(base_, "ImagePanel_0", Design::ImagePanel0, u"panel_lu_browser"_qs);
    imagePanel_[1] = PictureLabel(base_, "ImagePanel_1", Design::ImagePanel1, u"panel_rd_browser"_qs);

    // The panel's scroll bar stays hidden until ApplyLayout shows it and sets its range.
    vscroll_ = Named(new QScrollBar(Qt::Vertical, this), "VScroll", Design::VScroll);
    vscroll_->setSingleStep(8);
    vscroll_->setPageStep(64);
    vscroll_->hide();
    // The panel widget drives the drawing area, the context toolbar, the group title and the
    // scroll bar.
    panel_ = new ParameterPanelWidget(draw_, tbarCtxt_, labelGroupTitle_, vscroll_, this);

    webMain_ = Named(new WebMainView(this), "WebMain", Design::WebMain);
    webMain_->hide();
    // The top page comes after the window has shown itself: fetching it starts Qt Network,
    // which the window's first paint does not need. A window already closing fetches nothing.
    webMain_->HoldFetches(true);
    // The call is queued, so the fetches start from the loop after the first idle rather than
    // inside it; isVisible skips them when the window closed meanwhile.
    AtFirstIdle(*this, [this] {
        QMetaObject::invokeMethod(
            webMain_,
            [this] {
                if (isVisible()) webMain_->HoldFetches(false);
            },
            Qt::QueuedConnection);
    });

    sbar_ = new QStatusBar(this);
    sbar_->setObjectName(u"SBar"_qs);
    sbar_->setSizeGripEnabled(false);
    // Two panels, named SBar_Panel1 and SBar_Panel2, which ShowPart StatusBar fills.
    for (int i = 0; i < 2; ++i) {
        sbarPanel_[i] = new QLabel(sbar_);
        sbarPanel_[i]->setObjectName(u"SBar_Panel%1"_qs.arg(i + 1));
        sbar_->addWidget(sbarPanel_[i], i);
    }

    menuPreset_ = new QMenu(u"プリセット"_qs, this);
    menuPreset_->setObjectName(u"Menu_Preset"_qs);
    menuPreset_->addAction(u"追加(&A)"_qs)->setObjectName(u"MenuPreset_0"_qs);
    menuMenu_ = new QMenu(u"メニュー"_qs, this);
    menuMenu_->setObjectName(u"Menu_Menu"_qs);

    // Both trees hide their headers, and uniform row heights let the view skip measuring each row.
    for (QTreeView* tree : {treeMenu_, treeProj_}) {
        tree->setHeaderHidden(true);
        tree->setUniformRowHeights(true);
    }
    // Each model wraps an engine tree; the menu tree and the preset tree are kept in step by
    // FollowTree.
    menuModel_ = new TreeItemModel(kb::TreeMenu(), TreeImage, this);
    presetModel_ = new TreeItemModel(FormMain::TreeProj(), TreeImage, this);
    FollowTree(treeMenu_, menuModel_);
    FollowTree(treeProj_, presetModel_);

    connect(commandFinish_, &QAbstractButton::clicked, this, [this] {
        // finishRequested_ tells QueryUnload that the close came from the finish button rather
        // than the window's close button.
        finishRequested_ = true;
        close();
    });
    connect(checkSlide_, &QAbstractButton::clicked, this, [this] {
        // The slide button lays the window out again and passes the focus to the panel picture.
        Form_Resize();
        picturePanel_->setFocus();
    });
    // Pressing or dragging on the strip sends the button and the y in the strip to
    // SplitStripMouseMove.
    connect(pictureSplit_, &MouseStrip::mouseDown, this, [this](int b, int y) { SplitStripMouseMove(b, y); });
    connect(pictureSplit_, &MouseStrip::mouseMove, this, [this](int b, int y) { SplitStripMouseMove(b, y); });
    connect(picSplitBar_, &MouseStrip::mouseDown, this, [this](int, int) { SplitBarMouseDown(); });
    // The bar reports y relative to itself; adding its top gives the window's y.
    connect(picSplitBar_, &MouseStrip::mouseMove, this,
            [this](int, int y) { SplitBarMouseMove(picSplitBar_->y() + y); });
    connect(picSplitBar_, &MouseStrip::mouseUp, this, [this](int, int) { SplitBarMouseUp(); });
}

void FormMainWindow::FollowTree(QTreeView* view, TreeItemModel* model) {
    view->setModel(model);
    // The nodes' expanded state, the selection and the visibility belong to the engine's
    // tree; the view shows them.
    auto showExpanded = [view](const QModelIndex& index) {
        if (const TreeNode* node = TreeItemModel::NodeOf(index)) view->setExpanded(index, node->Expanded());
    };
    auto showAll = [view, model, showExpanded] {
        for (const TreeNode* node : model->Tree().Nodes()) showExpanded(model->IndexOf(node));
        view->setCurrentIndex(model->IndexOf(model->Tree().SelectedItem()));
        view->setVisible(model->Tree().Visible());
    };
    // Inserted rows and their parent take the engine's expanded state, because the view shows new
    // rows collapsed.
    connect(model, &QAbstractItemModel::rowsInserted, view, [model, showExpanded](const QModelIndex& parent, int first,
                                                                                   int last) {
        showExpanded(parent);
        for (int row = first; row <= last; ++row) showExpanded(model->index(row, 0, parent));
    });
    connect(model, &QAbstractItemModel::dataChanged, view,
            [showExpanded](const QModelIndex& topLeft, const QModelIndex&) { showExpanded(topLeft); });
    // After a reset, a layout change or a move, every node's expanded state, the current item and
    // the tree's visibility are shown again.
    connect(model, &QAbstractItemModel::modelReset, view, showAll);
    connect(model, &QAbstractItemModel::layoutChanged, view, showAll);
    connect(model, &QAbstractItemModel::rowsMoved, view, showAll);
    connect(model, &TreeItemModel::treeStateChanged, view, showAll);
    connect(model, &TreeItemModel::scrollToRequested, view, [view](const QModelIndex& index) { view->scrollTo(index); });
    // The user's expanding and collapsing go back to the engine's node, so later updates from the
    // engine agree with the view.
    connect(view, &QTreeView::expanded, model, [](const QModelIndex& index) {
        if (TreeNode* node = TreeItemModel::NodeOf(index)) node->SetExpanded(true);
    });
    connect(view, &QTreeView::collapsed, model, [](const QModelIndex& index) {
        if (TreeNode* node = TreeItemModel::NodeOf(index)) node->SetExpanded(false);
    });
    // The view starts out matching the tree as it already stands.
    showAll();
}

void FormMainWindow::BindEngineState() {
    // While ShowSearchBox refills the box, showingSearchBox_ stops the text and index signals from
    // writing back into the state being read.
    connect(comboSearch_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!showingSearchBox_) FormMain::ComboSearch().Text = FromQString(text);
    });
    connect(comboSearch_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showingSearchBox_) FormMain::ComboSearch().ListIndex = index;
    });
}

void FormMainWindow::ShowSearchBox() {
    const ComboBoxState& state = FormMain::ComboSearch();
    showingSearchBox_ = true;
    // Clearing and adding items emit the index and text signals that the flag above silences. The
    // edit text is set after the index, because setting the index replaces the edit text with the
    // item's text.
    comboSearch_->clear();
    for (const auto& item : state.Items) comboSearch_->addItem(ToQString(item));
    comboSearch_->setCurrentIndex(state.ListIndex);
    comboSearch_->setEditText(ToQString(state.Text));
    showingSearchBox_ = false;
}

void FormMainWindow::ShowPart(WindowPart part) {
    switch (part) {
        case WindowPart::SearchBox: ShowSearchBox(); break;
        case WindowPart::DebugLog:
        case WindowPart::DebugUrl:
            // The log and address are refreshed only when the developer window exists.
            if (FormDebugWindow* debug = FormDebugOf(this)) debug->ShowPart(part);
            break;
        case WindowPart::StatusBar:
            sbarPanel_[0]->setText(ToQString(FormMain::SBar().Panel1));
            sbarPanel_[1]->setText(ToQString(FormMain::SBar().Panel2));
            break;
        case WindowPart::Placement: {
            const FormPlacement& p = FormMain::Placement();
            if (p.State == WindowState::Maximized) {
                setWindowState(Qt::WindowMaximized);
            } else {
                // The placement is in twips: at 15 twips per pixel, a Left of 1500 moves the frame
                // to x 100.
                move(static_cast<int>(p.Left / TwipsX()), static_cast<int>(p.Top / TwipsY()));
                resize(static_cast<int>(p.Width / TwipsX()), static_cast<int>(p.Height / TwipsY()));
            }
            break;
        }
        case WindowPart::SplitMarker: Form_Resize(); break;
        case WindowPart::Caption: setWindowTitle(ToQString(FormMain::Caption())); break;
        // The top page is not handled here.
        case WindowPart::TopPage: break;
        case WindowPart::ParameterPanel: ShowPanel(); break;
    }
}

void FormMainWindow::ShowPanel() {
    const FormMain::ParameterPanelState& panel = FormMain::Panel();
    panel_->Mirror();
    const QString title = TitlePictureName(panel.TitlePicture);
    // The title picture is reloaded only when its name changes; the name last loaded is kept in
    // the label's "picture" property.
    if (pictureTitle_->property("picture").toString() != title) {
        pictureTitle_->setPixmap(
            Picture(title, QSize(FormMain::Design::PictureTitle.Width, FormMain::Design::PictureTitle.Height)));
        pictureTitle_->setProperty("picture", title);
    }
    imagePanel_[0]->setVisible(panel.ImagePanelVisible);
    imagePanel_[1]->setVisible(panel.ImagePanelVisible);
    base_->setAutoFillBackground(true);
    QPalette palette = base_->palette();
    // The base turns white or takes the button colour, as the panel asks.
    palette.setColor(QPalette::Window, panel.BaseWhite ? QColor(Qt::white) : palette.color(QPalette::Button));
    base_->setPalette(palette);
    // Here the browser is only hidden; LoadStep WebMainShown shows it.
    if (!panel.WebMainVisible) webMain_->hide();
    if (QWidget* help = pictureTitle_->findChild<QWidget*>(u"ImageSearchPanelHelp"_qs))
        help->setVisible(panel.ImageSearchPanelHelpVisible);
    // kBrowseButtonKeys and BrowseEnabled share indices; a key with no toolbar button is skipped.
    for (size_t i = 0; i < FormMain::kBrowseButtonKeys.size(); ++i)
        if (QAction* button = ToolbarButton(ToQString(std::u16string(FormMain::kBrowseButtonKeys[i]))))
            button->setEnabled(panel.BrowseEnabled[i]);
    comboSearch_->setEnabled(panel.ComboSearchEnabled);
    commandRemove_->setEnabled(panel.CommandRemoveEnabled);
    Form_Resize();
}

void FormMainWindow::LoadStep(WindowLoadStep step) {
    switch (step) {
        case WindowLoadStep::UiFont:
            // The chosen UI font is applied to every control in the window.
            UiFontName = ChooseUiFont(false);
            ApplyFontToControls(this, u"");
            break;
        case WindowLoadStep::DeveloperButtons:
            for (const FormMain::TBarButtonDesign& b : FormMain::kTBar)
                if (b.developer)
                    if (QAction* button = ToolbarButton(ToQString(std::u16string(b.key)))) button->setVisible(true);
            break;
        // The bar takes its resting colour; SplitBarMouseDown paints it with the dragging colour.
        case WindowLoadStep::SplitBarColour: PaintWith(picSplitBar_, QPalette::Button); break;
        case WindowLoadStep::LauncherPictures:
            for (const PicturePair& pair : kTitlePictures) {
                QWidget* control = findChild<QWidget*>(QString::fromLatin1(pair.control));
                if (auto* button = qobject_cast<PictureButton*>(control))
                    button->SetPictures(QString::fromLatin1(pair.launcher));
                else if (auto* label = qobject_cast<QLabel*>(control))
                    label->setPixmap(Picture(QString::fromLatin1(pair.launcher), label->size()));
            }
            break;
        case WindowLoadStep::ClearPanel:
            // The engine has emptied the panel: its pictures shown, nothing to browse.
            ShowPanel();
            break;
        case WindowLoadStep::ComboDropHeight:
            SetComboDropHeight(comboSearch_, 100);
            // the panel's lists get theirs when the panel makes them
            break;
        case WindowLoadStep::SizeLimits:
            // From this step on, KeepFrameWithinLimits enforces the limits on every resize, move
            // and show.
            sizeLimited_ = true;
            KeepFrameWithinLimits();
            break;
        case WindowLoadStep::DeveloperWindow: ShowFormDebug(this); break;
        case WindowLoadStep::WebMainShown: webMain_->show(); break;
    }
}

void FormMainWindow::Form_Resize() {
    FormMain::LayoutInput in;
    in.Width = width();
    in.Height = height();
    in.Minimized = isMinimized();
    in.StatusBarHeight = FormMain::Design::SBarHeight;
    if (QAction* placeHolder =
            ToolbarButton(ToQString(std::u16string(FormMain::TBarKey(FormMain::TBarButton::PlaceHolder))))) {
        // Activating the layout now brings the placeholder widget's geometry up to date; its right
        // edge plus one is passed as PlaceHolderRight.
        tbar_->layout()->activate();
        if (QWidget* w = tbar_->widgetForAction(placeHolder)) in.PlaceHolderRight = w->geometry().right() + 1;
    }
    in.ShapeSplitTop = FormMain::ShapeSplit().Top;
    in.SplitOffset = FormMain::SplitOffset();
    in.SlidePressed = checkSlide_->isChecked();
    in.DrawVisible = FormMain::Panel().DrawVisible;
    in.DrawHeight = FormMain::Panel().DrawHeight;
    const FormMain::Layout layout = FormMain::LayOut(in);
    // When LayOut reports Applied as false, the controls stay where they are.
    if (layout.Applied) ApplyLayout(layout);
}

void FormMainWindow::ApplyLayout(const FormMain::Layout& l) {
    const int W = width(), H = height();
    tbar_->setGeometry(0, 0, W, FormMain::Design::TBar.Height);
    comboSearch_->setGeometry(ToQRect(l.ComboSearch));
    picSplitBar_->setGeometry(ToQRect(l.PicSplitBar));
    picSplitBar_->show();
    pictureSplit_->setGeometry(ToQRect(l.PictureSplit));
    // The marker only moves; it keeps its design size.
    shapeSplit_->move(0, static_cast<int>(l.ShapeSplitTop));
    treeMenu_->setGeometry(ToQRect(l.TreeMenu));
    checkSlide_->setGeometry(ToQRect(l.CheckSlide));
    commandFinish_->setGeometry(ToQRect(l.CommandFinish));
    pictureTitle_->setGeometry(ToQRect(l.PictureTitle));
    labelGroupTitle_->setGeometry(ToQRect(l.LabelGroupTitle));
    base_->setGeometry(ToQRect(l.Base));
    vscroll_->setGeometry(ToQRect(l.VScroll));
    vscroll_->setMaximum(l.VScrollMax);
    vscroll_->setVisible(l.VScrollVisible);
    // The scroll state and the panel's row layout go back to the engine before the panel mirrors
    // them.
    FormMain::SetPanelScroll(l.VScrollVisible, l.VScrollMax);
    FormMain::LayOutPanelRows(l.Draw.Width);
    // The drawing area takes the layout's width and keeps its own height.
    draw_->resize(l.Draw.Width, draw_->height());
    panel_->Mirror();
    webMain_->setGeometry(ToQRect(l.WebMain));
    // ImagePanel_1 is placed only while the drawing area is hidden.
    if (draw_->isHidden()) imagePanel_[1]->setGeometry(ToQRect(l.ImagePanel1));
    treeProj_->setGeometry(ToQRect(l.TreeProj));
    // The status bar spans the window's full width at the bottom, at the design height.
    sbar_->setGeometry(0, H - FormMain::Design::SBarHeight, W, FormMain::Design::SBarHeight);
    // The panes lying in front of others (the menu tree over the panel while the slide
    // box is pressed) come last in the stacking order.
    webMain_->raise();
    picSplitBar_->raise();
    if (l.PanelCovered) {
        treeMenu_->raise();
        checkSlide_->raise();
    }
}

void FormMainWindow::SplitStripMouseMove(int button, double y) {
    double top = FormMain::ShapeSplit().Top;
    int16_t offset = FormMain::SplitOffset();
    const int reach = FormMain::SplitReach(height(), FormMain::Design::SBarHeight);
    // The marker's top and offset are copied, changed by SplitStripMove within the reach, and
    // written back only when it returns true, after which the window is laid out again.
    if (!FormMain::SplitStripMove(button, y, reach, top, offset)) return;
    FormMain::ShapeSplit().Top = top;
    FormMain::SplitOffset() = offset;
    Form_Resize();
}

void FormMainWindow::SplitBarMouseDown() {
    splitDragging_ = true;
    // Grabbing the mouse keeps the moves and the release coming to the bar after the pointer
    // leaves it; the bar takes the shadow colour while dragged.
    picSplitBar_->grabMouse();
    PaintWith(picSplitBar_, QPalette::Shadow);
}

void FormMainWindow::SplitBarMouseMove(int cursorY) {
    if (!splitDragging_) return;
    // The cursor is held within the strip's reach: the bar follows it only there.
    const FormMain::Rect limits =
        FormMain::SplitBarDragLimits(width(), FormMain::Rect{pictureSplit_->x(), pictureSplit_->y(),
                                                             pictureSplit_->width(), pictureSplit_->height()},
                                     picSplitBar_->height());
    // A cursor above or below the limits holds the bar at the nearest limit.
    cursorY = std::clamp(cursorY, limits.Top, limits.Top + limits.Height);
    picSplitBar_->move(picSplitBar_->x(), FormMain::SplitBarDragTop(cursorY));
}

void FormMainWindow::SplitBarMouseUp() {
    if (!splitDragging_) return;
    picSplitBar_->releaseMouse();
    splitDragging_ = false;
    PaintWith(picSplitBar_, QPalette::Button);
    // On release, the bar's top relative to the strip is passed as a button-1 press, so the marker
    // lands where the bar was dropped.
    SplitStripMouseMove(1, picSplitBar_->y() - pictureSplit_->y());
}

void FormMainWindow::KeepPlacement() {
    FormPlacement& p = FormMain::Placement();
    // Only a normal window's rectangle is recorded; minimized or maximized, the last normal
    // rectangle stays.
    p.State = isMinimized() ? WindowState::Minimized : isMaximized() ? WindowState::Maximized : WindowState::Normal;
    if (p.State != WindowState::Normal) return;
    const QRect frame = frameGeometry();
    // Left and Top are the frame's outer corner, while Width and Height are the client area, all
    // in twips. At 15 twips per pixel, a 640-pixel-wide window stores 9600.
    p.Left = frame.x() * TwipsX();
    p.Top = frame.y() * TwipsY();
    p.Width = width() * TwipsX();
    p.Height = height() * TwipsY();
    p.NormalLeft = static_cast<int>(p.Left);
    p.NormalTop = static_cast<int>(p.Top);
    p.NormalWidth = static_cast<int>(p.Width);
    p.NormalHeight = static_cast<int>(p.Height);
}

void FormMainWindow::KeepFrameWithinLimits() {
    if (!sizeLimited_) return;
    // The limits are the whole window's, frame included, while Qt's apply to the client
    // area: they shrink by the frame's edges, which the window system tells only once the
    // window is on the screen (and again when a window manager frames it).
    const QSize edges = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    // With a MinTrackWidth of 400 and 16 pixels of frame edges, the client minimum is 384. The
    // maximum never falls below the minimum.
    const QSize least(std::max(0, MinTrackWidth - edges.width()), std::max(0, MinTrackHeight - edges.height()));
    const QSize most(std::max(least.width(), MaxTrackWidth - edges.width()),
                     std::max(least.height(), MaxTrackHeight - edges.height()));
    if (minimumSize() != least) setMinimumSize(least);
    if (maximumSize() != most) setMaximumSize(most);
    // A size the window system set past the limits (no window manager enforces them)
    // comes back within them.
    const QSize bounded = size().expandedTo(least).boundedTo(most);
    if (bounded != size() && !isMaximized() && !isFullScreen()) resize(bounded);
}

void FormMainWindow::resizeEvent(QResizeEvent*) {
    // A resize checks the limits first, then records the placement, then lays out the controls for
    // the new size.
    KeepFrameWithinLimits();
    KeepPlacement();
    Form_Resize();
}

void FormMainWindow::moveEvent(QMoveEvent*) {
    // A move can change the frame edges, so the limits are checked again before the new position
    // is recorded.
    KeepFrameWithinLimits();
    KeepPlacement();
}

void FormMainWindow::showEvent(QShowEvent* event) {
    // The limits are set before the window first appears.
    KeepFrameWithinLimits();
    QWidget::showEvent(event);
}

void FormMainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // Minimizing, maximizing and restoring record the state and lay the window out again.
        KeepPlacement();
        Form_Resize();
    }
    QWidget::changeEvent(event);
}

void FormMainWindow::closeEvent(QCloseEvent* event) {
    bool keepOpen = true;
    // The close is refused only when the handler ran and QueryUnload asked to stay open. If the
    // engine ended the program, the close is accepted.
    const bool ran = RunHandler([&] { keepOpen = FormMain::QueryUnload(finishRequested_); });
    if (ran && keepOpen)
        event->ignore();
    else
        event->accept();
}

}  // namespace kb::editor
