#pragma once
// What the window's models set and read on the main window besides its trees, kept
// without a window: the editor binds these to its widgets. Code that changes one of them
// tells the window through the editor host (Host().StateChanged with the matching
// WindowPart), so the window shows just that part again.
#include <cstdint>
#include <string>

#include "foundation/ControlState.h"

namespace kb::FormMain {

FormPlacement& Placement();    // the window's placement, in twips
ShapeState& ShapeSplit();      // the split marker, in pixels of its strip
int16_t& SplitOffset();        // where the layout puts the split
ComboBoxState& ComboSearch();  // search words and their history
StatusBarState& SBar();        // the menu count
std::u16string& Caption();
std::u16string& TopPageUrl();  // the version top page shown in the web view

// Everything above back to a window just created (for tests).
void ResetWindowState();

}  // namespace kb::FormMain
