#pragma once
// The editor's tests run on Qt's offscreen platform with one fixed 1280 x 800 screen, and
// talk to the window through a test host: boxes from the script, everything else
// forwarded to the window as the editor's own host does.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "editor/ControlFunctions.h"
#include "editor/FormMain.h"
#include "editor/QtPrompt.h"
#include "editor/TreeItemModel.h"
#include "editor/WebMainView.h"
#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/Main.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "forms/FormDebugGrid.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/ControlState.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "tests/foundation/FakeWebView.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

// The offscreen platform makes each window it shows the active one, popups too, and
// leaves no window active when a popup closes, where a window system gives the
// activation back to the window the popup came from: the input helpers below give it
// back so.
class ActivationWatch final : public QObject {
public:
    // The watch of the running application (each start of the program makes its own).
    static ActivationWatch& Get() {
        static QPointer<ActivationWatch> watch;  // goes with its application
        if (!watch) watch = new ActivationWatch(QCoreApplication::instance());
        return *watch;
    }
    void GiveActivationBack() {
        if (QApplication::activePopupWidget() || QApplication::activeWindow() || !last_ || !last_->isVisible()) return;
        last_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(last_));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() != Qt::Popup) last_ = widget;
        }
        return false;
    }

private:
    explicit ActivationWatch(QObject* app) : QObject(app) {
        app->installEventFilter(this);
        last_ = QApplication::activeWindow();
    }
    QPointer<QWidget> last_;
};

// The editor's application object, created once per test process (and again after a
// start of the program took it away), with its activation watch.
inline void EnsureOffscreenApplication() {
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KB_TEST_DATA_DIR "/offscreen_screen_1280x800.json");
        editor::EnsureApplication();
    }
    ActivationWatch::Get();
}

// Window steps and notifications go to the window. The web class drives a recording
// view instead of the window's, so that no test reaches out to the product's site.
class WindowHost final : public TestHost {
public:
    explicit WindowHost(editor::FormMainWindow* window) : window_(window) {
        prompt = Hosts().prompt;  // the same script as every other test
        webMain = &view;
    }
    FakeWebView view;
    void StateChanged(WindowPart part) override {
        TestHost::StateChanged(part);
        window_->ShowPart(part);
    }
    void WindowLoadStep(kb::WindowLoadStep step) override {
        TestHost::WindowLoadStep(step);
        window_->LoadStep(step);
    }

private:
    editor::FormMainWindow* window_;
};

// After something left the event loops with QCoreApplication::exit, every later loop
// would return at once; one turn of the application's own loop lets them run again.
inline void LetLoopsRunAgain() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// The preset `title` of the preset tree's group `group`.
inline TreeNode* PresetNode(std::u16string_view group, std::u16string_view title) {
    for (TreeNode* g : FormMain::TreeProj().TopLevel())
        if (g->Text() == group)
            for (TreeNode* p : g->Children())
                if (p->Text() == title) return p;
    return nullptr;
}

// The middle of `node`'s row in `view`, scrolled into sight.
inline QPoint NodeCenter(QTreeView* view, const TreeNode* node) {
    const QModelIndex index = qobject_cast<editor::TreeItemModel*>(view->model())->IndexOf(node);
    view->scrollTo(index);
    return view->visualRect(index).center();
}

// Input as the window system delivers it: keys go to the active window (an open popup
// first), where Qt hands them to the focused control as it does with the keyboard's own,
// never straight to a control or to a part inside one.
inline QWindow* KeyboardWindow() {
    ActivationWatch::Get().GiveActivationBack();
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::activeWindow();
    return target ? target->window()->windowHandle() : nullptr;
}
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = KeyboardWindow();
    ASSERT_NE(window, nullptr) << "no active window takes the key";
    QTest::keyClick(window, key, modifiers);
}
// The keyboard's menu key: the window system turns it into a context-menu request, which
// Qt gives to the focused control.
inline void PressMenuKey() {
    ActivationWatch::Get().GiveActivationBack();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), focus->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(focus, &request);
}
// Plain ASCII typed key by key.
inline void TypeKeys(const char* text) {
    QWindow* window = KeyboardWindow();
    ASSERT_NE(window, nullptr) << "no active window takes the keys";
    for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}
// Text the input method commits to the focused control (how Japanese arrives from the keyboard).
inline void TypeText(const QString& text) {
    ActivationWatch::Get().GiveActivationBack();
    QObject* focus = QGuiApplication::focusObject();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(focus, &commit);
}
// The focused control's text replaced by `text` from the clipboard: all selected, then pasted.
inline void PasteOver(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_V, Qt::ControlModifier);
}
// What the user does in a text box that holds the focus.
enum class BoxAction { None, TypeAtTheEnd, BackspaceAtTheEnd, PasteOver };
inline void Act(BoxAction action) {
    switch (action) {
        case BoxAction::None: break;
        case BoxAction::TypeAtTheEnd:
            PressKey(Qt::Key_End);
            TypeKeys("xyz");
            break;
        case BoxAction::BackspaceAtTheEnd:
            PressKey(Qt::Key_End);
            PressKey(Qt::Key_Backspace);
            break;
        case BoxAction::PasteOver: PasteOver(QString(40000, u'p')); break;
    }
}
// Shows `window` and makes it the active one, as the window manager does for a new window.
inline void ShowActive(QWidget* window) {
    ActivationWatch::Get();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Back to the host every test process starts with.
inline void RestoreTestHost() { InstallEditorHost(std::shared_ptr<EditorHost>(&Hosts(), [](EditorHost*) {})); }

// A main window behind the test host for every test, and the program's state as it was
// before the test once the window is gone.
class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureOffscreenApplication();
        window = std::make_unique<editor::FormMainWindow>();
        host = std::make_shared<WindowHost>(window.get());
        InstallEditorHost(host);
        Prompts().Clear();
    }
    void TearDown() override {
        editor::TakePendingExit();
        editor::UiFontName.clear();
        window.reset();
        RestoreTestHost();
        app::SetTitle(title_);
        app::SetProgramFolder(folder_);
        SetScreen(ScreenMetrics{});
        ResetProgramState();
        ResetMenuModel();
        FormDebug::ResetMenuGridState();
        SetCommandLineText(u"");
        FormMain::ResetWindowState();
        FormMain::ResetPanel();
        FormDebug::ResetWindowState();
        ResetSettingsState();
    }
    // The start-up of the editor role, which runs the window's load.
    void StartWith(const std::u16string& line, const char16_t* title = u"Kestrelbay") {
        app::SetTitle(title);
        app::SetProgramFolder(KB_BUILD_DIR);  // PresetTree.TXT lies beside the program
        ResetProgramState();
        FormMain::ResetWindowState();
        SetCommandLineText(line);
        ReadLauncherSwitch();
        InitializeApplication();
    }

    std::unique_ptr<editor::FormMainWindow> window;
    std::shared_ptr<WindowHost> host;
    std::u16string title_ = app::Title();
    std::filesystem::path folder_ = app::ProgramFolder();
};

}  // namespace kb::test
