#pragma once
// Measuring seams for bench/editor_start, inert unless the environment asks for them (a
// variable set to anything but empty). Both act once `window` has been painted and the
// event loop is next about to wait for events:
// - KESTRELBAY_EXIT_WHEN_IDLE: the program prints "idle" on standard output and leaves the
//   loop with 0: no close event, so nothing is asked and nothing is saved. The bench's bare
//   Qt program uses the same code, so both sides of the comparison stop at the same moment.
// - KESTRELBAY_FINISH_WHEN_IDLE (before the other): the program prints "finish" and presses
//   the window's finish button ("CommandFinish") as a person would, so the menu is saved
//   and the program ends as after a person's finish. A window without that button leaves
//   the loop as above.
class QWidget;

namespace kb::editor {

void ExitAtFirstIdleIfAsked(QWidget& window);

}  // namespace kb::editor
