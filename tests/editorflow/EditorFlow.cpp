/*
 * Drives the program's real start for the flow tests. Run resets program, menu, window and
 * settings state, builds an argv led by the program name, and calls Main, which returns once the
 * event loop ends. While Main runs, a BoxAnswerer sees every Show event: the main window's first
 * show queues the test's user actions, and each message box goes to BoxShown, which takes the next
 * queued answer and clicks it on a later turn of the loop. Afterwards the helpers read the menu
 * file and the MenuExt registry keys.
 */
#include "tests/editorflow/EditorFlow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "forms/FormMainModel.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/editor/EditorFixture.h"

namespace kb::test {

namespace fs = std::filesystem;

// Watches the application's windows: the main window's first show starts the user's
// actions; every message box is answered by a click on the test's button.
class BoxAnswerer final : public QObject {
public:
    BoxAnswerer(EditorFlow& flow, std::function<void(editor::FormMainWindow&)> user)
        : flow_(flow), user_(std::move(user)) {
        // The filter is installed on the application object, so it sees every object's events
        // until this answerer is destroyed at the end of Run.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            flow_.BoxShown(box);
        } else if (auto* window = qobject_cast<editor::FormMainWindow*>(watched); window && !started_) {
            started_ = true;
            // The user runs from a zero-delay timer, not inside the Show event, so the window has
            // finished showing before clicks and modal boxes arrive.
            QTimer::singleShot(0, window, [this, window] {
                user_(*window);
                // A user stopped by a failed assertion never gets to close the window.
                if (::testing::Test::HasFatalFailure()) QCoreApplication::exit(98);
            });
        }
        return false;
    }

private:
    EditorFlow& flow_;
    std::function<void(editor::FormMainWindow&)> user_;
    // Keeps a second show of the main window from running the user again.
    bool started_ = false;
};

void EditorFlow::SetUp() {
    app::SetTitle(u"Kestrelbay");
    app::SetProgramFolder(KB_BUILD_DIR);  // the editor library and PresetTree.TXT beside it
    ResetProgramState();
    ResetMenuModel();
    FormMain::ResetWindowState();
    ResetSettingsState();
    Prompts().Clear();
}

void EditorFlow::TearDown() {
    RestoreTestHost();
    ResetProgramState();
    ResetMenuModel();
    SetCommandLineText(u"");
    FormMain::ResetWindowState();
    ResetSettingsState();
}

int EditorFlow::Run(const std::vector<std::string>& arguments,
                    const std::function<void(editor::FormMainWindow&)>& user) {
    // Each start is the program's own, as after a fresh process start.
    ResetProgramState();
    ResetMenuModel();
    FormMain::ResetWindowState();
    ResetSettingsState();
    EnsureOffscreenApplication();
    std::vector<std::string> args{"Kesbay.exe"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    BoxAnswerer answerer(*this, user);
    // If Main has not returned within 20 seconds, this records a failure, closes any modal box and
    // exits with 99; a user's fatal failure exits with 98 instead.
    QTimer::singleShot(20000, QCoreApplication::instance(), [] {
        ADD_FAILURE() << "the run did not end";
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        QCoreApplication::exit(99);
    });
    const int rc = Main(static_cast<int>(args.size()), argv.data());
    // The program's end took its application object and its host away.
    RestoreTestHost();
    // Leftover answers mean the program showed fewer boxes than the test expected.
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left unused";
    return rc;
}

void EditorFlow::BoxShown(QMessageBox* box) {
    ShownBox shown{box->text()};
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    if (!answers_.empty()) {
        button = answers_.front();
        answers_.pop_front();
    }
    // With no queued answer, or no such button on the box, the box is unexpected and its escape
    // button is clicked so the run can still end; clicked still records the requested button.
    QAbstractButton* target = button != QMessageBox::NoButton ? box->button(button) : nullptr;
    if (!target) {
        ADD_FAILURE() << "a box nobody expected: " << box->text().toStdString();
        target = box->escapeButton();
    }
    shown.clicked = button;
    boxes_.push_back(shown);
    // The click waits for a later turn of the loop, and the box as timer context drops it if the
    // box is gone first.
    QTimer::singleShot(0, box, [target] { QTest::mouseClick(target, Qt::LeftButton); });
}

fs::path EditorFlow::RegistryFile() const { return registry::RegistryFile(registry::Root::CurrentUser); }

std::vector<std::pair<std::u16string, int>> EditorFlow::Registered() const {
    std::vector<std::pair<std::u16string, int>> registered;
    constexpr std::u16string_view menuExt = u"Software\\Microsoft\\Internet Explorer\\MenuExt";
    for (const auto& name : registry::SubKeyNames(registry::Root::CurrentUser, menuExt).value_or(std::vector<std::u16string>{})) {
        const std::u16string key = std::u16string(menuExt) + u"\\" + name;
        auto marker = registry::QueryValue(registry::Root::CurrentUser, key, u"ByKestrelbay");
        // Only subkeys with a 4-byte ByKestrelbay value count, so other keys under MenuExt are
        // skipped.
        if (!marker || marker->data.size() != 4) continue;
        uint32_t number = 0;
        // Little-endian: bytes 01 00 00 00 give 1, since the loop starts at the last byte and
        // multiplies by 256 each step.
        for (int i = 3; i >= 0; --i) number = number * 256 + static_cast<unsigned char>(marker->data[static_cast<size_t>(i)]);
        registered.emplace_back(name, static_cast<int>(number));
    }
    return registered;
}

std::vector<MenuEntry> EditorFlow::EntriesOf(const fs::path& file) {
    // ReadMenuFile fills the shared Menus list, so it is cleared before reading and after taking
    // the entries.
    Menus.clear();
    ReadMenuFile(folders::FromPath(file));
    std::vector<MenuEntry> entries = std::move(Menus);
    Menus.clear();
    return entries;
}

void EditorFlow::Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void EditorFlow::CloseWindow(editor::FormMainWindow& window) { window.close(); }

QString EditorFlow::StatusPanel(const editor::FormMainWindow& window, int panel) {
    auto* label = window.findChild<QLabel*>(u"SBar_Panel%1"_qs.arg(panel));
    return label ? label->text() : QString();
}

}  // namespace kb::test
