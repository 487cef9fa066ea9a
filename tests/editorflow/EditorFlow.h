#pragma once
// The editor as a user meets it: the program's own start (kb::Main, which loads the
// editor library, builds the window, runs the load and the event loop) in a fresh data
// folder, on Qt's offscreen platform. The test acts only as a user does, once the window
// is shown: clicks, keys, typed text, and the buttons of the message boxes the program
// shows (real boxes, answered by clicking). Its files and registry are then read as the
// next start or the browser would read them.
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "editor/FormMain.h"
#include "engine/MenuEntry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace kb::test {

// One message box the program showed, and the button the test clicked.
struct ShownBox {
    QString text;
    QMessageBox::StandardButton clicked = QMessageBox::NoButton;
};

class EditorFlow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with `arguments` in this test's data folder and, once its main
    // window is shown, lets `user` act on it. Returns the program's exit code when the
    // user has ended it (a guard ends a run that never does, as a failure).
    int Run(const std::vector<std::string>& arguments, const std::function<void(editor::FormMainWindow&)>& user);

    // The buttons the next message boxes are answered with, in order. A box nobody
    // expected fails the test and is answered with its escape button.
    void Answer(std::initializer_list<QMessageBox::StandardButton> buttons) {
        answers_.insert(answers_.end(), buttons);
    }
    const std::vector<ShownBox>& Boxes() const { return boxes_; }

    // The data folder and the user's registry file of this test's root.
    std::filesystem::path Data() const { return root_.path() / "AppData" / "Kestrelbay"; }
    std::filesystem::path RegistryFile() const;
    // The MenuExt subkeys the program registered, with their marker values.
    std::vector<std::pair<std::u16string, int>> Registered() const;

    // The menu file's entries as the next start reads them.
    static std::vector<MenuEntry> EntriesOf(const std::filesystem::path& file);

    // User actions.
    static void Click(QWidget* widget);
    static void CloseWindow(editor::FormMainWindow& window);
    static QString StatusPanel(const editor::FormMainWindow& window, int panel);

private:
    friend class BoxAnswerer;
    void BoxShown(QMessageBox* box);

    TempDir root_;
    ScopedEnv rootVariable_{"KESTRELBAY_ROOT", root_.path().c_str()};
    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<ShownBox> boxes_;
};

}  // namespace kb::test
