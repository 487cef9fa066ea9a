#pragma once
// A measuring seam for bench/editor_start, inert unless the environment variable
// KESTRELBAY_EXIT_WHEN_IDLE is set (to anything but empty). Then, once `window` has been
// painted and the event loop is next about to wait for events, it prints "idle" on
// standard output and leaves the loop with 0: no close event, so nothing is asked and
// nothing is saved. The bench's bare Qt program uses the same code, so both sides of the
// comparison stop at the same moment.
class QWidget;

namespace kb::editor {

void ExitAtFirstIdleIfAsked(QWidget& window);

}  // namespace kb::editor
