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

// What every control of a form that the engine lays out has: its place in pixels of its
// container, whether it shows, whether it takes input, its tooltip and tab position.
struct ControlBase {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
    bool Enabled = true;
    std::u16string ToolTip;
    int TabIndex = 0;
};

// A check box: 0 not ticked, 1 ticked, 2 greyed.
struct CheckBoxControl : ControlBase {
    int Value = 0;
};

// An option button; the buttons of one group hold at most one selected.
struct OptionControl : ControlBase {
    bool Value = false;
    std::u16string Caption;
};

struct LabelControl : ControlBase {
    std::u16string Caption;
};

struct ButtonControl : ControlBase {
    std::u16string Caption;
};

// A single-line text box; a length limit of 0 is no limit.
struct TextControl : ControlBase {
    TextBoxState Box;
    int MaxLength = 0;
    bool Masked = false;  // every character shown as "*"
    bool RightAligned = false;
};

// A drop-down list without typing.
struct ListControl : ControlBase {
    ComboBoxState Box;
};

// An up-down control bound to a text box.
struct UpDownControl : ControlBase {
    int Min = 0;
    int Max = 10;
    int Value = 0;
};

// A line from (X1, Y1) to (X2, Y2).
struct LineControl {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Visible = false;
};

// A vertical scroll bar; the steps are those of its arrows and of a click beside the thumb.
struct ScrollBarState {
    bool Visible = false;
    int Value = 0;
    int Max = 0;
    int SmallChange = 1;
    int LargeChange = 1;
};

enum class ToolbarButtonStyle { Check, ButtonGroup, Separator };

// A toolbar button, addressed by its key; a check or group button is pressed or not.
struct ToolbarButtonState {
    std::u16string Key;
    ToolbarButtonStyle Style = ToolbarButtonStyle::Check;
    std::u16string ToolTip;
    bool Visible = true;
    bool Enabled = true;
    bool Pressed = false;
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
