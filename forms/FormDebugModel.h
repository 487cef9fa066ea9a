#pragma once
// What the program writes into and reads from the developer window, kept without a
// window: the editor binds these to its widgets.
#include "foundation/ControlState.h"

namespace kb::FormDebug {

// The debug log (at most 8192 characters, written by WriteDebugLog).
TextBoxState& TextCons();
// The address the parameter panel builds, as a preview.
TextBoxState& TextUrl();
// HTML pasted by the developer for the search-site analysis.
TextBoxState& TextTool();

// Everything above back to a window just created (for tests).
void ResetWindowState();

}  // namespace kb::FormDebug
