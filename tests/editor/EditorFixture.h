#pragma once
// The editor's tests run on Qt's offscreen platform with one fixed 1280 x 800 screen, and
// talk to the window through a test host: boxes from the script, everything else
// forwarded to the window as the editor's own host does.
#include <QApplication>
#include <QTimer>
#include <QTreeView>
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

// The editor's application object, created once per test process.
inline void EnsureOffscreenApplication() {
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KB_TEST_DATA_DIR "/offscreen_screen_1280x800.json");
    editor::EnsureApplication();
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
