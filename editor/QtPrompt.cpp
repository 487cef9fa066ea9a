#include "editor/QtPrompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QThread>
#include <memory>
#include <utility>

#include "editor/QtText.h"
#include "editor/QtTranslations.h"
#include "platform/App.h"
#include "platform/CodePage.h"

namespace kb::editor {
namespace {

QMessageBox::StandardButton ToQt(MsgResult r) {
    switch (r) {
        case MsgResult::OK: return QMessageBox::Ok;
        case MsgResult::Cancel: return QMessageBox::Cancel;
        case MsgResult::Abort: return QMessageBox::Abort;
        case MsgResult::Retry: return QMessageBox::Retry;
        case MsgResult::Ignore: return QMessageBox::Ignore;
        case MsgResult::Yes: return QMessageBox::Yes;
        case MsgResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The program's application object. The window's handlers catch the end of the program
// themselves (RunHandler); one that does not is caught here at the latest, and the event
// loop is left with its exit code.
class EditorApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const app::ProgramEnded& ended) {
            LeaveEventLoop(ended.exitCode);
            return true;
        }
    }
};

std::optional<int> g_pendingExit;

}  // namespace

void LeaveEventLoop(int exitCode) {
    // Asking the application to exit while no loop runs would make every later loop
    // (a wait for a page, a dialog) return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
    else
        g_pendingExit = exitCode;
}

std::optional<int> TakePendingExit() { return std::exchange(g_pendingExit, std::nullopt); }

void EnsureApplication() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "Kestrelbay";
    static char* argv[] = {name, nullptr};
    new EditorApplication(argc, argv);
    InstallQtTranslations();
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request) {
    EnsureApplication();
    const QString title = ToQString(request.title);
    auto box = std::make_unique<QMessageBox>(IconOf(request.icon), title, ToQString(request.text));
    const auto buttons = ButtonsOf(request.buttons);
    for (MsgResult r : buttons) box->addButton(ToQt(r));
    box->setDefaultButton(ToQt(DefaultAnswer(request)));
    box->setEscapeButton(ToQt(buttons.back()));
    // A window manager cuts a title longer than its window is wide: a box with a short
    // text is made wide enough for its title and the title bar's buttons.
    constexpr int kTitleBarButtons = 120;
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(title) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

MsgResult QtPrompt::Show(const MessageBoxRequest& request) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
    const auto buttons = ButtonsOf(request.buttons);
    const MsgResult def = DefaultAnswer(request);
    int clicked = box->exec();
    for (MsgResult r : buttons)
        if (clicked == ToQt(r)) return r;
    return def;
}

}  // namespace kb::editor
