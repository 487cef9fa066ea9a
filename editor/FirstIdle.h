#pragma once
// The window's first idle moment: once it (or one of its controls) has been painted and the
// event loop is next about to wait for events. The window shows itself complete by then;
// what it need not show waits for that moment.
//
// Measuring seams for bench/editor_start, inert unless the environment asks for them (a
// variable set to anything but empty), act at that moment:
// - KESTRELBAY_EXIT_WHEN_IDLE: the program prints "idle" on standard output and leaves the
//   loop with 0: no close event, so nothing is asked and nothing is saved. The bench's bare
//   Qt program uses the same code, so both sides of the comparison stop at the same moment.
// - KESTRELBAY_FINISH_WHEN_IDLE (before the other): the program prints "finish" and presses
//   the window's finish button ("CommandFinish") as a person would, so the menu is saved
//   and the program ends as after a person's finish. A window without that button leaves
//   the loop as above.
#include <functional>

class QWidget;

namespace kb::editor {

// Runs `then` once, at the window's first idle moment (from the event loop's wait).
void AtFirstIdle(QWidget& window, std::function<void()> then);

void ExitAtFirstIdleIfAsked(QWidget& window);

}  // namespace kb::editor
