#pragma once
// The editor's tests run on Qt's offscreen platform with one fixed 1280 x 800 screen, and
// talk to the window through a test host: boxes from the script, everything else
// forwarded to the window as the editor's own host does.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

#include "editor/FormMain.h"
#include "editor/WebMainView.h"
#include "tests/support/TestHost.h"

namespace kb::test {

// The application object, created once per test process.
inline void EnsureOffscreenApplication() {
    if (QApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KB_TEST_DATA_DIR "/offscreen_screen_1280x800.json");
    static int argc = 1;
    static char name[] = "Kestrelbay";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

class WindowHost final : public TestHost {
public:
    explicit WindowHost(editor::FormMainWindow* window) : window_(window) {
        prompt = Hosts().prompt;  // the same script as every other test
    }
    WebView* WebMain() override { return window_->WebMain(); }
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

// Back to the host every test process starts with.
inline void RestoreTestHost() { InstallEditorHost(std::shared_ptr<EditorHost>(&Hosts(), [](EditorHost*) {})); }

}  // namespace kb::test
