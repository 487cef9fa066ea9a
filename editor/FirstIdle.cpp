#include "editor/FirstIdle.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace kb::editor {
namespace {

bool Asked(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Watches the application's events for the first paint of the window or one of its
// controls, then waits for the loop to run out of work.
class FirstIdle final : public QObject {
public:
    FirstIdle(QWidget& window, QAbstractButton* finish) : QObject(&window), window_(window), finish_(finish) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                    &FirstIdle::Idle, Qt::SingleShotConnection);
        }
        return false;
    }

private:
    void Idle() {
        if (finish_) {
            std::fputs("finish\n", stdout);
            std::fflush(stdout);
            // Pressed from the loop, as a click arrives, rather than inside its wait.
            QMetaObject::invokeMethod(finish_, &QAbstractButton::click, Qt::QueuedConnection);
            return;
        }
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
    QWidget& window_;
    QPointer<QAbstractButton> finish_;
};

}  // namespace

void ExitAtFirstIdleIfAsked(QWidget& window) {
    QAbstractButton* finish = nullptr;
    if (Asked("KESTRELBAY_FINISH_WHEN_IDLE"))
        finish = window.findChild<QAbstractButton*>(QStringLiteral("CommandFinish"));
    else if (!Asked("KESTRELBAY_EXIT_WHEN_IDLE"))
        return;
    new FirstIdle(window, finish);  // owned by the window
}

}  // namespace kb::editor
