#pragma once
// Plain state objects standing for the main window's controls that the engine sets and
// reads. The editor binds them to its widgets; a request runs on them without a window.
#include <string>
#include <vector>

namespace kb {

enum class WindowState { Normal, Minimized, Maximized };

// A form's placement, in twips like the forms it stands for.
struct FormPlacement {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    WindowState State = WindowState::Normal;
    // The placement before the window was minimized (kept by the editor).
    int NormalLeft = 0;
    int NormalTop = 0;
    int NormalWidth = 0;
    int NormalHeight = 0;
};

// A combo box: its edit text, its list and the selected row (-1 none).
struct ComboBoxState {
    std::u16string Text;
    std::vector<std::u16string> Items;
    int ListIndex = -1;
    bool DropDownList = false;  // a list-only box has no free text
};

// A text box: its text and the selection (the caret where the length is 0), in
// 0-based UTF-16 positions.
struct TextBoxState {
    std::u16string Text;
    int SelStart = 0;
    int SelLength = 0;
};

// A shape's vertical extent (the splitter marker), in twips.
struct ShapeState {
    double Top = 0;
    double Height = 0;
};

// The status bar's two panels.
struct StatusBarState {
    std::u16string Panel1;
    std::u16string Panel2;
};

// The screen as the forms see it.
struct ScreenMetrics {
    int WidthPixels = 1920;
    int HeightPixels = 1080;
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;
    double WidthTwips() const { return static_cast<double>(WidthPixels) * TwipsPerPixelX; }
    double HeightTwips() const { return static_cast<double>(HeightPixels) * TwipsPerPixelY; }
};

// The screen in use: a fixed 1920 x 1080 at 15 twips per pixel until the editor, which
// can ask the display, sets the real one.
const ScreenMetrics& Screen();
void SetScreen(const ScreenMetrics& screen);

}  // namespace kb
