#pragma once
// Where every pane of the main window goes: a function of the client area's size, the
// split and the slide box, without any window. The editor applies the rectangles on
// every resize; tests check them as a table. All values are pixels of the client area
// (inside a container: of that container).
#include <cstdint>

namespace kb::FormMain {

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Rect&) const = default;
};

// The design geometry: where each control stands before any layout, and the sizes the
// layout keeps.
namespace Design {
constexpr int ClientWidth = 717, ClientHeight = 485;
constexpr Rect TBar{0, 0, ClientWidth, 24};
constexpr Rect ComboSearch{248, 0, 165, 20};
constexpr Rect PicturePanel{0, 24, 177, 145};
constexpr Rect CommandRemove{120, 8, 48, 48};
constexpr Rect CommandAdd{92, 60, 78, 78};
constexpr Rect ImagePanelHelp0{100, 36, 16, 16};
constexpr Rect ImagePanelHelp1{88, 4, 24, 28};
constexpr Rect ImageMyMenu{176, 24, 28, 145};
constexpr Rect TreeMenu{204, 24, 173, 129};
constexpr Rect CheckSlide{204, 152, 405, 17};
constexpr Rect ImageMyMenuHelp{184, 149, 16, 16};
constexpr Rect CommandFinish{608, 24, 28, 145};
constexpr Rect ImagePreset{0, 168, 177, 28};
constexpr Rect ImagePresetHelp{156, 176, 16, 16};
constexpr Rect TreeProj{0, 196, 177, 145};
constexpr Rect PictureSplit{176, 168, 13, 229};
constexpr Rect ShapeSplit{0, 96, 8, 4};
constexpr Rect PicSplitBar{188, 172, 289, 4};
constexpr Rect PictureTitle{188, 180, 445, 45};
constexpr Rect LabelGroupTitle{196, 2, 201, 13};
constexpr Rect TBarCtxt{180, 16, 260, 22};
constexpr Rect ImageSearchPanelHelp{162, 21, 16, 16};
constexpr Rect Base{188, 224, 457, 237};
constexpr Rect Draw{0, 0, 301, 97};
constexpr Rect ImagePanel0{0, 0, 128, 128};
constexpr Rect ImagePanel1{136, 80, 128, 128};
constexpr Rect VScroll{648, 224, 17, 145};
constexpr Rect WebMain{664, 248, 45, 61};
constexpr int SBarHeight = 17;
constexpr int UpDownParaWidth = 17;  // a numeric parameter row's up-down control
constexpr int MinBaseHeight = 22;    // the panel keeps room for one parameter row below its title
}  // namespace Design

// How far below the split strip's top the split may lie in a client area `height` high:
// the title strip and one row of the panel stay above the status bar. Never below 0.
int SplitReach(int height, int statusBarHeight);

// What the layout depends on.
struct LayoutInput {
    int Width = Design::ClientWidth;  // the client area
    int Height = Design::ClientHeight;
    bool Minimized = false;
    int StatusBarHeight = Design::SBarHeight;
    int PlaceHolderRight = Design::ComboSearch.Left - 8;  // right edge of the toolbar's "PlaceHolder"
    double ShapeSplitTop = Design::ShapeSplit.Top;        // the split marker in its strip
    int16_t SplitOffset = 0;                              // the splitter bar below the strip's top
    bool SlidePressed = false;                            // CheckSlide
    bool DrawVisible = false;                             // a parameter panel is built
    int DrawHeight = Design::Draw.Height;
};

// Every rectangle the layout sets, and what else it decides.
struct Layout {
    bool Applied = false;  // false for a minimized window: nothing changes
    Rect ComboSearch, PicSplitBar, PictureSplit, TreeMenu, CheckSlide, CommandFinish, PictureTitle, LabelGroupTitle,
        Base, VScroll, Draw, WebMain, TreeProj, ImagePanel1;
    // The split as this size shows it: the stored split, held within SplitReach. The
    // stored split itself stays, so the window's split comes back when it grows again.
    double ShapeSplitTop = 0;
    int16_t SplitOffset = 0;
    int SplitLine = 0;  // the border between the rows on the right
    // The slide box is pressed: the menu tree reaches down to the status bar, and the
    // bar, the title strip, the panel, its scroll bar and the web view behind it take no
    // room (zero height), so nothing of them shows beside the tree.
    bool PanelCovered = false;
    bool VScrollVisible = false;
    int VScrollMax = 0;
};

Layout LayOut(const LayoutInput& in);

// The parameter rows' controls that follow the width of the panel's canvas.
enum class RowControl { ComboPara, LabelPara, TextPara, UpDownPara, LinePara };
// Where such a control goes when the canvas is `drawWidth` wide (only while the canvas is
// shown). A line is given by its ends: Left and Width stand for x1 and x2 - x1.
// A size the control cannot take leaves it unchanged.
Rect FitRowControl(RowControl kind, Rect r, int drawWidth);

// The splitter's mouse rules.
// Where a press or drag at `y` in the split strip puts the split (its marker's centre
// line): within the strip's inner height. Nothing for any button but the left one alone.
bool SplitStripMove(int button, double y, int stripInnerHeight, double& shapeSplitTop, int16_t& splitOffset);
// The bar's top while it is dragged with the cursor at `cursorY` (client coordinates).
inline int SplitBarDragTop(int cursorY) { return cursorY + 2; }
// Where the cursor may go while the bar is dragged: client x from 0 to the width (+1),
// client y from the strip's top + 2 to its top + 6 + inner height - the bar's height.
Rect SplitBarDragLimits(int clientWidth, const Rect& pictureSplit, int barHeight);

}  // namespace kb::FormMain
