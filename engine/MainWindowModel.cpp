/*
 * Holds the process's one main window model; the reset swaps in a default one.
 */
#include "engine/MainWindowModel.h"

namespace kb {
namespace {
MainWindowModel g_formMain;
}

MainWindowModel& FormMain() { return g_formMain; }
void ResetFormMain() { g_formMain = MainWindowModel{}; }

}  // namespace kb
