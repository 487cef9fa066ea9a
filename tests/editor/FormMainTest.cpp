/*
 * Checks the editor's main window directly: controls found by object name, the web view's first
 * fetch, the caption and toolbar for each edition and mode, and what the first load puts in the
 * trees, search box and status bar. Further cases check the saved placement, the size limits and
 * the resize layout, which is compared against FormMain::LayOut. They also cover the scrolling
 * parameter panel, the split strip and bar, the title picture and closing through the prompts.
 * FormMainTest adds lookups by object name on top of the shared editor fixture. Each parameterised
 * subclass varies the start line or the edition title. ClosingTheWindow points DataFolder at its
 * own temporary folder so that files written on close can be checked.
 */
#include "editor/FormMain.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "editor/ControlFunctions.h"
#include "editor/PictureControls.h"
#include "editor/Pictures.h"
#include "editor/QtPrompt.h"
#include "editor/QtText.h"
#include "editor/WebMainView.h"
#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/Main.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Startup.h"
#include "forms/FormMainLayout.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/editor/EditorFixture.h"
#include "tests/foundation/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace kb::editor {
namespace {

namespace fs = std::filesystem;

// Fixture whose helpers find the window's controls by object name and turn the model's layout
// rectangles into Qt rectangles for comparison.
class FormMainTest : public test::EditorWindowTest {
protected:
    template <typename W = QWidget>
    W* Control(const char* name) const {
        // Searches the whole child tree; yields nullptr when no child has the name or when the
        // child found is not a W.
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    // Geometry is relative to the control's parent widget, the same frame the layout rectangles
    // use.
    QRect Geometry(const char* name) const { return Control(name)->geometry(); }
    // QRect's right edge is Left + Width - 1, so a rectangle {188, 268, 612, 4} ends at x 799.
    static QRect Q(const FormMain::Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }
};

TEST_F(FormMainTest, EveryControlCarriesItsName) {
    // The numbered names are the first parameter-panel controls and the two help pictures; each
    // one must exist under exactly this name.
    for (const char* name :
         {"TBar", "ComboSearch", "PicturePanel", "CommandRemove", "CommandAdd", "ImagePanelHelp_0", "ImagePanelHelp_1",
          "ImageMyMenu", "TreeMenu", "CheckSlide", "ImageMyMenuHelp", "CommandFinish", "ImagePreset",
          "ImagePresetHelp", "TreeProj", "PictureSplit", "ShapeSplit", "PicSplitBar", "PictureTitle",
          "LabelGroupTitle", "TBarCtxt", "ImageSearchPanelHelp", "Base", "Draw", "CheckPara_0", "OptionPara_0",
          "CommandPara_0", "TextPara_0", "ComboPara_0", "UpDownPara_0", "LabelPara_0", "LinePara_0", "LabelSub_0",
          "LabelMain_0", "ImagePanel_0", "ImagePanel_1", "VScroll", "WebMain", "SBar"})
        EXPECT_NE(Control(name), nullptr) << name;
    // The two popups are looked up as plain QObjects, so any type carrying the name passes.
    EXPECT_NE(window->findChild<QObject*>(u"Menu_Preset"_qs), nullptr);
    EXPECT_NE(window->findChild<QObject*>(u"Menu_Menu"_qs), nullptr);
    // The toolbar's buttons by key, the search box right of the last one.
    for (const char* key : {"初期化", "ロード", "セーブ", "区切り線", "連番", "連番クリア", "トップページへ", "ヘルプ",
                            "デバッグ", "ブラウズ：トップ", "ブラウズ：設定", "ブラウズ：解説", "ブラウズ", "PlaceHolder"})
        EXPECT_NE(window->ToolbarButton(QString::fromUtf8(key)), nullptr) << key;
    EXPECT_FALSE(window->CommandRemove()->isEnabled());
    EXPECT_EQ(window->LabelGroupTitle()->text(), u"タイトル"_qs);
    EXPECT_TRUE(window->WebMain()->isHidden());
}

// The top page starts Qt Network: the window's view fetches nothing before the window has
// shown itself, and then what it was asked for.
TEST_F(FormMainTest, ItsWebViewFetchesOnceTheWindowHasShownItself) {
    // The server answers every request with the same small page, so the body reads "top" once it
    // has loaded.
    test::LoopbackServer server{[](const test::ServedRequest&) {
        test::ServedResponse page;
        page.body = "<p>top</p>";
        return page;
    }};
    WebMainView* view = window->WebMain();
    // Asked to navigate before the window is shown; after a 100 ms wait the view is still busy and
    // the server has seen no request.
    view->Navigate(server.Url("/top.htm"), WebView::kNoCache);
    QTest::qWait(100);
    EXPECT_TRUE(view->Busy());
    EXPECT_TRUE(server.Requests().empty());
    // Shown, painted, and then the event loop waits: the moment is the loop's wait, which
    // QTest's waits never come to.
    window->show();
    // The loop ends on loadFinished or after five seconds, whichever comes first, so a load that
    // never finishes fails the checks instead of hanging the run.
    QEventLoop loop;
    QObject::connect(view, &WebMainView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(view->Busy());
    EXPECT_EQ(view->toPlainText(), u"top"_qs);
    // Exactly one fetch: being shown starts the asked-for load once, with no repeat.
    EXPECT_EQ(server.Requests().size(), 1u);
}

// One edition-and-mode combination: the edition title handed to the start, the command line, the
// expected caption up to the version, whether the developer buttons show, and the add button's
// picture name.
struct CaptionCase {
    const char* name;
    const char16_t* title;
    const char16_t* line;
    const char16_t* caption;  // before the version
    bool developerButtons;
    const char* addPicture;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class LoadedWindow : public FormMainTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(LoadedWindow, ShowsTheEditionAndTheMode) {
    const CaptionCase& c = GetParam();
    StartWith(c.line, c.title);
    // The caption is the expected prefix with GetVersionText() appended, e.g. "Kestrelbayランチャ "
    // plus the version for the standard launcher.
    EXPECT_EQ(window->windowTitle(), ToQString(c.caption + GetVersionText()));
    for (const char* key : {"デバッグ", "ロード", "セーブ", "区切り線"})
        EXPECT_EQ(window->ToolbarButton(QString::fromUtf8(key))->isVisible(), c.developerButtons) << key;
    EXPECT_TRUE(window->ToolbarButton(u"連番"_qs)->isVisible());
    EXPECT_EQ(window->CommandAdd()->PictureName(), QString::fromLatin1(c.addPicture));
}

INSTANTIATE_TEST_SUITE_P(
    EditionsAndModes, LoadedWindow,
    ::testing::Values(CaptionCase{"Standard", u"Kestrelbay", u"", u"Kestrelbay ", false, "add"},
                      CaptionCase{"StandardLauncher", u"Kestrelbay", u"/launcher", u"Kestrelbayランチャ ", false,
                                  "launcher_add"},
                      CaptionCase{"Developer", u"Kestrelbay Vestrum", u"", u"Kestrelbay Vestrum ", true, "add"},
                      CaptionCase{"DeveloperLauncher", u"Kestrelbay Vestrum", u"/launcher",
                                  u"Kestrelbay Vestrumランチャ ", true, "launcher_add"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormMainTest, TheLoadFillsTheTreesAndLeavesThePanelEmpty) {
    // A keyword on the command line fills the search box, yet the box and the browse button stay
    // disabled after the load.
    StartWith(u"/keyword 辞書");
    QTreeView* menu = window->TreeMenu();
    // The menu tree's model has one top-level row, whose text matches the engine tree's first
    // top-level node.
    ASSERT_EQ(menu->model()->rowCount(), 1);
    EXPECT_EQ(menu->model()->index(0, 0).data().toString(), ToQString(TreeMenu().TopLevel()[0]->Text()));
    EXPECT_GT(window->TreeProj()->model()->rowCount(), 10);  // the preset groups
    EXPECT_FALSE(window->ComboSearch()->isEnabled());
    EXPECT_FALSE(window->ToolbarButton(u"ブラウズ"_qs)->isEnabled());
    EXPECT_EQ(window->ComboSearch()->currentText(), u"辞書"_qs);
    EXPECT_FALSE(window->WebMain()->isHidden());
    EXPECT_EQ(host->view.location, FormMain::TopPageUrl());  // through the web class
    EXPECT_TRUE(window->Draw()->isHidden());
    EXPECT_EQ(window->ComboSearch()->maxVisibleItems(), 100);
    const QStatusBar* bar = Control<QStatusBar>("SBar");
    // The first panel shows the entry count over the limit of 32; the second shows how many
    // entries remain.
    EXPECT_EQ(bar->findChild<QLabel*>(u"SBar_Panel1"_qs)->text(), u"0 / 32"_qs);
    EXPECT_EQ(bar->findChild<QLabel*>(u"SBar_Panel2"_qs)->text(), u"あと、32 個登録できます。"_qs);
}

TEST_F(FormMainTest, TheSavedPlacementSplitAndHistoryComeBackAndTheWindowKeepsThemUpToDate) {
    StartWith(u"");
    const fs::path data = folders::ToPath(DataFolder);
    // Stored placement values are fifteen units per pixel: 1500, 750, 15000 and 10500 become
    // position (100, 50) and size 1000 x 700.
    for (auto [key, value] : {std::pair{u"LEFT", u"1500"}, std::pair{u"TOP", u"750"}, std::pair{u"WIDTH", u"15000"},
                              std::pair{u"HEIGHT", u"10500"}, std::pair{u"SPLIT", u"300"}})
        WriteIniValue(u"FORM MAIN", key, value);
    // The history is written in the ANSI code page with CRLF line ends; its three lines repeat one
    // word, and the box ends with two items.
    test::WriteBytes(data / "SearchHistory.TXT", ToAnsi(u"最後\r\n一\r\n最後\r\n"));
    // The second start reads the values just written; the files are removed once it has read them.
    StartWith(u"");
    fs::remove(data / "SYSTEM.INI");
    fs::remove(data / "SearchHistory.TXT");

    EXPECT_EQ(window->pos(), QPoint(100, 50));
    EXPECT_EQ(window->size(), QSize(1000, 700));
    EXPECT_EQ(window->ComboSearch()->currentText(), u"最後"_qs);
    EXPECT_EQ(window->ComboSearch()->count(), 2);
    EXPECT_EQ(window->ComboSearch()->currentIndex(), 1);
    window->show();
    // The stored split of 300 puts the bar's top at 467 and the marker at 298 once the window is
    // shown.
    EXPECT_EQ(Geometry("PicSplitBar").top(), 168 + 299);
    EXPECT_EQ(Control("ShapeSplit")->y(), 298);

    window->resize(900, 650);
    window->move(200, 100);
    const FormPlacement& placement = FormMain::Placement();
    // After a resize and a move the kept placement is back in fifteen-per-pixel units, e.g. 900
    // pixels wide is 13500.
    EXPECT_EQ(placement.Width, 900 * 15);
    EXPECT_EQ(placement.Height, 650 * 15);
    EXPECT_EQ(placement.Left, 200 * 15);
    EXPECT_EQ(placement.Top, 100 * 15);
    // Edit text typed into the search box is copied into the model's search text at once.
    window->ComboSearch()->setEditText(u"新しい"_qs);
    EXPECT_EQ(FormMain::ComboSearch().Text, u"新しい");
}

// The test screen's windows have a frame (2 pixels each side): the limits hold for the
// whole window, frame included.
TEST_F(FormMainTest, TheWholeWindowStaysBetween640x480AndTheScreen) {
    StartWith(u"");
    window->show();
    const QSize edges = window->frameGeometry().size() - window->size();
    // A 2-pixel frame on each side makes the frame 4 pixels wider and taller than the client area;
    // the limits below apply to the frame size.
    ASSERT_EQ(edges, QSize(4, 4));
    window->resize(300, 200);
    EXPECT_EQ(window->frameGeometry().size(), QSize(640, 480));
    window->resize(3000, 2000);
    EXPECT_EQ(window->frameGeometry().size(), QSize(1280, 800));
    window->resize(800, 600);
    // A size the window system sets past the limits (no window manager keeps them).
    window->windowHandle()->resize(3000, 2000);
    EXPECT_EQ(window->frameGeometry().size(), QSize(1280, 800));
    window->windowHandle()->resize(100, 100);
    EXPECT_EQ(window->frameGeometry().size(), QSize(640, 480));
}

TEST_F(FormMainTest, EveryResizeAppliesTheLayout) {
    StartWith(u"");
    window->show();
    // 1276 x 796 is the largest client size whose frame still fits inside 1280 x 800.
    for (QSize size : {QSize(640, 480), QSize(800, 600), QSize(1024, 700), QSize(1276, 796)}) {
        window->resize(size);
        ASSERT_EQ(window->size(), size);
        FormMain::LayoutInput in;
        in.Width = size.width();
        in.Height = size.height();
        // The layout input is read back from the live window: the placeholder's right edge 8
        // pixels left of the search box, the marker top and the split offset.
        in.PlaceHolderRight = Geometry("ComboSearch").left() - 8;
        in.ShapeSplitTop = FormMain::ShapeSplit().Top;
        in.SplitOffset = FormMain::SplitOffset();
        const FormMain::Layout l = FormMain::LayOut(in);
        EXPECT_EQ(Geometry("TreeMenu"), Q(l.TreeMenu)) << size.width();
        EXPECT_EQ(Geometry("CheckSlide"), Q(l.CheckSlide)) << size.width();
        EXPECT_EQ(Geometry("CommandFinish"), Q(l.CommandFinish)) << size.width();
        EXPECT_EQ(Geometry("PictureTitle"), Q(l.PictureTitle)) << size.width();
        EXPECT_EQ(Geometry("Base"), Q(l.Base)) << size.width();
        EXPECT_EQ(Geometry("WebMain"), Q(l.WebMain)) << size.width();
        EXPECT_EQ(Geometry("TreeProj"), Q(l.TreeProj)) << size.width();
        EXPECT_EQ(Geometry("PictureSplit"), Q(l.PictureSplit)) << size.width();
        EXPECT_EQ(Geometry("PicSplitBar"), Q(l.PicSplitBar)) << size.width();
        EXPECT_EQ(Geometry("ImagePanel_1"), Q(l.ImagePanel1)) << size.width();
        // The search box ends 2 pixels short of the right edge, and the status bar is a 17-pixel
        // strip at the bottom.
        EXPECT_EQ(Geometry("ComboSearch").right() + 1, size.width() - 2);
        EXPECT_EQ(Geometry("SBar"), QRect(0, size.height() - 17, size.width(), 17));
    }
}

TEST_F(FormMainTest, ABuiltPanelScrollsWhenTallerAndItsRowsFollowItsWidth) {
    StartWith(u"");
    window->show();
    window->resize(800, 600);
    // A preset of 45 rows, a list first: taller than the panel's area.
    auto preset = [](int rows) {
        ResetCurrentPreset();
        for (int k = 0; k < rows; ++k) {
            CurrentPreset.ParamName.Append(u"名,");
            CurrentPreset.ParamAttribute.Append(k == 0 ? u"Combo" : u"Text");
        }
        FormMain::BuildParameterPanel();
    };
    preset(45);
    QWidget* draw = window->Draw();
    auto* combo = draw->findChild<QWidget*>(u"ComboPara_0"_qs);
    ASSERT_NE(combo, nullptr);
    // Each row takes 22 pixels plus 24 more: 45 rows make a 1014-pixel canvas.
    EXPECT_EQ(draw->height(), 45 * 22 + 24);
    EXPECT_TRUE(window->VScroll()->isVisibleTo(window.get()));
    // The scroll range is whatever the canvas overhangs the visible base.
    EXPECT_EQ(window->VScroll()->maximum(), draw->height() - window->Base()->height());
    // The base is 800 wide less 188 to its left and 17 for the scroll bar, 595 in all; the canvas
    // matches it.
    EXPECT_EQ(window->Base()->width(), 800 - 188 - 17);
    EXPECT_EQ(draw->width(), window->Base()->width());
    // Row controls stretch to the canvas width less 194, so they follow the width.
    EXPECT_EQ(combo->width(), draw->width() - 192 - 2);

    window->VScroll()->setValue(64);
    // Scrolling moves the canvas up by the scroll value.
    EXPECT_EQ(draw->y(), -64);
    preset(2);  // fits: the scroll bar goes, the canvas goes back up
    EXPECT_FALSE(window->VScroll()->isVisibleTo(window.get()));
    EXPECT_EQ(draw->y(), 0);
    EXPECT_EQ(window->VScroll()->value(), 0);
    EXPECT_EQ(window->Base()->width(), 800 - 188);
    // The preset is global, so it is reset before the test ends.
    ResetCurrentPreset();
}

TEST_F(FormMainTest, TheSplitFollowsTheStripAndTheBar) {
    StartWith(u"");
    window->show();
    window->resize(800, 600);
    window->SplitStripMouseMove(2, 100);  // the right button changes nothing
    // An offset of -1 means no split has been set yet.
    EXPECT_EQ(FormMain::SplitOffset(), -1);
    window->SplitStripMouseMove(1, 100);
    // Row 100 puts the marker at 99 and the bar at 168 + 100 = 268, leaving the tree 268 - 24 - 17
    // = 227 pixels high.
    EXPECT_EQ(FormMain::ShapeSplit().Top, 99);
    EXPECT_EQ(FormMain::SplitOffset(), 100);
    EXPECT_EQ(Geometry("PicSplitBar").top(), 268);
    EXPECT_EQ(Geometry("TreeMenu").height(), 268 - 24 - 17);
    EXPECT_EQ(Control("ShapeSplit")->y(), 99);

    // A drag moves only the bar; its release sets the split.
    window->SplitBarMouseDown();
    EXPECT_TRUE(window->SplitDragging());
    window->SplitBarMouseMove(300);
    // While dragging, the bar follows the pointer (300 gives 302), but the split offset stays 100
    // until release.
    EXPECT_EQ(Geometry("PicSplitBar").top(), 302);
    EXPECT_EQ(FormMain::SplitOffset(), 100);
    window->SplitBarMouseUp();
    EXPECT_FALSE(window->SplitDragging());
    // The release makes the bar's position the split: 302 - 168 = 134, which grows the tree to 261
    // pixels.
    EXPECT_EQ(FormMain::SplitOffset(), 302 - 168);
    EXPECT_EQ(Geometry("TreeMenu").height(), 168 + 133 + 1 - 24 - 17);

    // The slide box stretches the menu tree down to the status bar.
    Control<PictureButton>("CheckSlide")->click();
    // Stretched, the tree runs from 24 pixels down to the slide box and the status bar, 17 pixels
    // each: 600 - 58 = 542.
    EXPECT_EQ(Geometry("TreeMenu").height(), 600 - 17 - 17 - 24);
}

TEST_F(FormMainTest, TheSplitMarkerShowsWhiteInItsStrip) {
    StartWith(u"");
    window->show();
    window->resize(800, 600);
    window->SplitStripMouseMove(1, 100);
    // The strip is rendered to an image: the marker's centre is white, while a point away from it
    // is not.
    const QImage strip = Control("PictureSplit")->grab().toImage();
    EXPECT_EQ(strip.pixelColor(Control("ShapeSplit")->geometry().center()), QColor(Qt::white));
    EXPECT_NE(strip.pixelColor(4, 20), QColor(Qt::white));
}

TEST_F(FormMainTest, TheStretchedMenuTreeShowsNothingOfThePanelOverOrBesideIt) {
    StartWith(u"");
    window->show();
    window->resize(800, 600);
    window->SplitStripMouseMove(1, 100);
    Control<PictureButton>("CheckSlide")->click();
    // The tree, the slide box and the status bar stack edge to edge with no gap.
    EXPECT_EQ(Geometry("TreeMenu").bottom() + 1, Geometry("CheckSlide").top());
    EXPECT_EQ(Geometry("CheckSlide").bottom() + 1, Geometry("SBar").top());
    for (const char* pane : {"PicSplitBar", "PictureTitle", "Base", "VScroll", "WebMain"})
        EXPECT_TRUE(!Control(pane)->isVisible() || Geometry(pane).isEmpty()) << pane;

    Control<PictureButton>("CheckSlide")->click();  // released: the split and the panel come back
    // Released, the bar returns at 268 (split 100), spanning 800 - 188 = 612 pixels, with the
    // 45-pixel title just below it.
    EXPECT_EQ(Geometry("PicSplitBar"), QRect(188, 268, 612, 4));
    EXPECT_EQ(Geometry("PictureTitle"), QRect(188, 272, 612, 45));
    EXPECT_FALSE(Geometry("WebMain").isEmpty());
}

TEST_F(FormMainTest, ASplitSetInAGreatWindowStaysAboveThePanelWhenTheWindowShrinks) {
    StartWith(u"");
    window->show();
    window->resize(1280, 800);
    // A split of 500 fits a 1280 x 800 window; at 640 x 480 the panes must still stack bar, title
    // and base above the status bar, with the base no lower than its minimum height.
    window->SplitStripMouseMove(1, 500);
    window->resize(640, 480);
    const QRect sbar = Geometry("SBar");
    EXPECT_EQ(Geometry("PicSplitBar").bottom() + 1, Geometry("PictureTitle").top());
    EXPECT_EQ(Geometry("PictureTitle").bottom() + 1, Geometry("Base").top());
    EXPECT_EQ(Geometry("Base").bottom() + 1, sbar.top());
    EXPECT_GE(Geometry("Base").height(), FormMain::Design::MinBaseHeight);
    EXPECT_LE(Geometry("TreeMenu").bottom(), Geometry("PicSplitBar").top());
    EXPECT_TRUE(QRect(QPoint(0, 0), Geometry("PictureSplit").size()).contains(Geometry("ShapeSplit")));
    // The split the user set is still there for a greater window.
    EXPECT_EQ(FormMain::SplitOffset(), 500);
    window->resize(1280, 800);
    // The kept offset brings the bar back to 168 + 500 once the window is large again.
    EXPECT_EQ(Geometry("PicSplitBar").top(), 168 + 500);
}

struct TitleCase {
    const char* name;
    const char16_t* line;
    const char* empty;
    const char* built;
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class TitlePicture : public FormMainTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    // Shown is the title label's current pixmap; Drawn renders a named picture at the title's 445
    // x 45 size so the two compare pixel for pixel.
    QImage Shown() const { return Control<QLabel>("PictureTitle")->pixmap().toImage(); }
    static QImage Drawn(const char* picture) { return Picture(QString::fromLatin1(picture), QSize(445, 45)).toImage(); }
};

TEST_P(TitlePicture, FollowsThePanelsTitlePicture) {
    const TitleCase& c = GetParam();
    StartWith(c.line);
    // Guards the checks below: if the empty and built pictures matched, the equalities would prove
    // nothing.
    ASSERT_NE(Drawn(c.empty), Drawn(c.built));
    EXPECT_EQ(Shown(), Drawn(c.empty));
    ResetCurrentPreset();
    CurrentPreset.ParamName.Append(u"名,");
    CurrentPreset.ParamAttribute.Append(u"Text");
    FormMain::BuildParameterPanel();
    EXPECT_EQ(Shown(), Drawn(c.built));
    // Clearing with true brings back the empty-panel picture.
    FormMain::ClearParameterPanel(true);
    EXPECT_EQ(Shown(), Drawn(c.empty));
    ResetCurrentPreset();
}

// Starting with /launcher swaps both title pictures for the launcher ones.
INSTANTIATE_TEST_SUITE_P(Modes, TitlePicture,
                         ::testing::Values(TitleCase{"Browser", u"", "title_panel", "title_comment"},
                                           TitleCase{"Launcher", u"/launcher", "title_panel_launcher",
                                                     "title_comment_launcher"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ClosingTheWindow : public FormMainTest {
protected:
    // The data folder is redirected after the start, so anything saved on close lands in dir_;
    // prompts from the start are cleared so only those of the close are counted.
    void SetUp() override {
        FormMainTest::SetUp();
        StartWith(u"/launcher");
        DataFolder = folders::FromPath(dir_.path());
        window->show();
        test::Prompts().Clear();
    }
    // True when the close wrote the named file into the redirected data folder.
    bool Saved(const char* name) const { return fs::exists(dir_.path() / name); }
    test::TempDir dir_;
};

TEST_F(ClosingTheWindow, CancelKeepsTheWindowOpen) {
    // Answering Cancel refuses the close: close() returns false, no exit is queued and nothing is
    // written.
    test::Prompts().SetNextAnswer(MsgResult::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(TakePendingExit(), std::nullopt);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text, u"終了します。変更を反映しますか？");
    EXPECT_FALSE(Saved("SYSTEM.INI"));
}

TEST_F(ClosingTheWindow, NoClosesWithTheSettingsOnly) {
    test::Prompts().SetNextAnswer(MsgResult::No);
    EXPECT_TRUE(window->close());
    // No ends the program and saves the settings, but leaves the launcher menu file unwritten.
    EXPECT_EQ(TakePendingExit(), 0);  // the program ends
    EXPECT_TRUE(Saved("SYSTEM.INI"));
    EXPECT_FALSE(Saved("MenuLauncher.INI"));
}

TEST_F(ClosingTheWindow, YesSavesTheMenuAndTheSettings) {
    // Yes writes the settings and the search history as well.
    test::Prompts().SetNextAnswer(MsgResult::Yes);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(Saved("SYSTEM.INI"));
    EXPECT_TRUE(Saved("SearchHistory.TXT"));
}

TEST_F(ClosingTheWindow, TheFinishButtonClosesWithoutTheQuestion) {
    // The finish button hides the window and saves the settings without asking, and flags that
    // finishing was asked for.
    Control<PictureButton>("CommandFinish")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(test::Prompts().Shown().empty());
    EXPECT_TRUE(window->FinishRequested());
    EXPECT_TRUE(Saved("SYSTEM.INI"));
}

TEST_F(ClosingTheWindow, DuplicateNamesKeepTheWindowOpenEvenAfterTheFinishButton) {
    TreeModel& tree = TreeMenu();
    // Two children of Root with different keys but the same text.
    tree.Add(tree.Find(u"Root"), TreeRelation::Child, u"Other_0000", u"同じ");
    tree.Add(tree.Find(u"Root"), TreeRelation::Child, u"Other_0001", u"同じ");
    MenuEntry entry;  // the check looks at the tree once the menu holds an entry
    entry.Key = u"Context_0000";
    Menus.push_back(entry);
    // Both the finish button and the close box show the duplicate-name notice and keep the window
    // open, so two notices are shown and nothing is saved.
    Control<PictureButton>("CommandFinish")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->close());  // the close box now asks nothing either
    ASSERT_EQ(test::Prompts().Shown().size(), 2u);
    for (const auto& box : test::Prompts().Shown())
        EXPECT_EQ(box.text, u"\"同じ\" というメニューが複数あります。削除するか、片方をリネームして下さい。");
    EXPECT_FALSE(Saved("SYSTEM.INI"));
}

}  // namespace
}  // namespace kb::editor
