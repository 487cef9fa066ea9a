#pragma once
// What the engine sets and reads on the main window, kept without a window: the editor
// binds these to its widgets, and a request runs the window's load steps on them alone.
#include <cstdint>
#include <string>

#include "foundation/ControlState.h"

namespace kb {

struct MainWindowModel {
    FormPlacement Form;           // placement in twips
    ShapeState ShapeSplit{0, 4};  // the split marker, in pixels of its strip
    int16_t SplitOffset = 0;      // where the layout puts the split
    ComboBoxState ComboSearch;    // search words and their history
    StatusBarState SBar;          // menu count
    std::u16string Caption;
    std::u16string TopPageUrl;    // the version top page shown in the web view
};

// The one main window of the process.
MainWindowModel& FormMain();
void ResetFormMain();

}  // namespace kb
