/*
 * Holds the single process-wide screen description, which Screen() reads and SetScreen replaces
 * with a copy.
 */
#include "foundation/ControlState.h"

namespace kb {
namespace {
ScreenMetrics g_screen;
}

const ScreenMetrics& Screen() { return g_screen; }
void SetScreen(const ScreenMetrics& screen) { g_screen = screen; }

}  // namespace kb
