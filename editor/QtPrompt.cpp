#include "editor/QtPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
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

MsgResult QtPrompt::Show(const MessageBoxRequest& request) {
    EnsureApplication();
    QMessageBox box(IconOf(request.icon), ToQString(request.title), ToQString(request.text));
    auto buttons = ButtonsOf(request.buttons);
    for (MsgResult r : buttons) box.addButton(ToQt(r));
    MsgResult def = DefaultAnswer(request);
    box.setDefaultButton(ToQt(def));
    box.setEscapeButton(ToQt(buttons.back()));
    int clicked = box.exec();
    for (MsgResult r : buttons)
        if (clicked == ToQt(r)) return r;
    return def;
}

}  // namespace kb::editor
