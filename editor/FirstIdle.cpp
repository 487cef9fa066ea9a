#include "editor/FirstIdle.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace kb::editor {
namespace {

// Watches the application's events for the first paint of the window or one of its
// controls, then waits for the loop to run out of work.
class FirstIdle final : public QObject {
public:
    explicit FirstIdle(QWidget& window) : QObject(&window), window_(window) {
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
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }
    QWidget& window_;
};

}  // namespace

void ExitAtFirstIdleIfAsked(QWidget& window) {
    const char* asked = std::getenv("KESTRELBAY_EXIT_WHEN_IDLE");
    if (asked && *asked) new FirstIdle(window);  // owned by the window
}

}  // namespace kb::editor
