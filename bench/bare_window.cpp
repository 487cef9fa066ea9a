// The yardstick for the editor's start: a bare Qt Widgets program that shows one empty
// window of the editor's default size, stopped by the same seam at its first idle.
#include <QApplication>
#include <QWidget>

#include "editor/FirstIdle.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    kb::editor::ExitAtFirstIdleIfAsked(window);
    window.show();
    return QApplication::exec();
}
