/*
 * Checks the pure layout function LayOut, which turns a window size, the split position, the slide
 * toggle and the panel height into one rectangle per pane, plus the helpers for split strip
 * clicks, parameter row widths and split bar dragging. A parameterised suite compares every pane
 * of each window state with a table row, then checks rules that must hold for any input. The input
 * builders take a LayoutInput by value and return a changed copy, so they nest, as in
 * WithSlide(WithSplit(Sized(800, 600), 298, 299)). No state is shared between cases; each test
 * builds its own input.
 */
#include "forms/FormMainLayout.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kb::FormMain {

// Declared in kb::FormMain so gtest finds it by argument-dependent lookup and prints failing
// rectangles as {left, top, width x height}.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.Left << ", " << r.Top << ", " << r.Width << " x " << r.Height << "}";
}

namespace {

// One table row; aggregate initialisation fills the fields in declaration order, so reordering
// them would silently give the expected rectangles to other panes.
struct LayoutCase {
    const char* name;
    LayoutInput in;
    Rect treeMenu, checkSlide, pictureTitle, base, webMain, treeProj, picSplitBar, comboSearch, pictureSplit;
    double shapeSplitTop;
    bool vscrollVisible;
    // Compared only when vscrollVisible is true, so the rows without a scroll bar hold 0 here.
    int vscrollMax;
};
// Prints only the row's name, so a failure names the case instead of dumping its fields.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

LayoutInput Sized(int w, int h) {
    LayoutInput in;
    in.Width = w;
    in.Height = h;
    in.ShapeSplitTop = -2;  // the marker centred on 0, as a first start leaves it
    in.SplitOffset = -1;
    return in;
}
// In the tables here shapeTop sits one below the offset, as in 298/299 and -1/0, matching what
// SplitStripMove writes.
LayoutInput WithSplit(LayoutInput in, double shapeTop, int16_t offset) {
    in.ShapeSplitTop = shapeTop;
    in.SplitOffset = offset;
    return in;
}
LayoutInput WithSlide(LayoutInput in) {
    in.SlidePressed = true;
    return in;
}
LayoutInput WithPanel(LayoutInput in, int height) {
    in.DrawVisible = true;
    in.DrawHeight = height;
    return in;
}

class MainWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MainWindowLayout, PlacesEveryPane) {
    const LayoutCase& c = GetParam();
    // Applied is false for a minimised window, so ASSERT stops the case before comparing
    // rectangles that mean nothing.
    const Layout l = LayOut(c.in);
    ASSERT_TRUE(l.Applied);
    // The menu tree fills the width between x 204 and the 28-pixel finish button: 717 - 204 - 28 =
    // 485 in DesignSize, 800 - 232 = 568 at 800x600.
    EXPECT_EQ(l.TreeMenu, c.treeMenu);
    EXPECT_EQ(l.CheckSlide, c.checkSlide);
    EXPECT_EQ(l.PictureTitle, c.pictureTitle);
    EXPECT_EQ(l.Base, c.base);
    EXPECT_EQ(l.WebMain, c.webMain);
    EXPECT_EQ(l.TreeProj, c.treeProj);
    EXPECT_EQ(l.PicSplitBar, c.picSplitBar);
    EXPECT_EQ(l.ComboSearch, c.comboSearch);
    EXPECT_EQ(l.PictureSplit, c.pictureSplit);
    EXPECT_EQ(l.ShapeSplitTop, c.shapeSplitTop);
    EXPECT_EQ(l.VScrollVisible, c.vscrollVisible);
    // VScrollMax is read only when the bar shows; with 800x600 and a 500-high panel the row
    // expects 133 = 500 - 367, the viewport height.
    if (c.vscrollVisible) {
        EXPECT_EQ(l.VScrollMax, c.vscrollMax);
    }
    // Fixed panes keep the design geometry; the finish button sticks to the right edge.
    EXPECT_EQ(l.CommandFinish, (Rect{c.in.Width - 28, 24, 28, 145}));
    // The bar sits on Base's right edge and spans its height, so Base is 17 pixels narrower when
    // it shows (595 instead of 612 at 800 wide).
    EXPECT_EQ(l.VScroll, (Rect{c.in.Width - 17, l.Base.Top, 17, l.Base.Height}));
    EXPECT_EQ(l.Draw.Width, l.Base.Width);
    // Worked example: at 800 wide PictureTitle is 612 wide, so the label is 612 - 196 = 416 wide.
    EXPECT_EQ(l.LabelGroupTitle, (Rect{196, 2, l.PictureTitle.Width - 196, 13}));
    // The default offset -1 puts the bar at 167. In the clamped 800x600 row the bar is at 512, so
    // the layout pulled the offset back to 344, one above the reported ShapeSplitTop of 343.
    EXPECT_EQ(l.PicSplitBar.Top, 168 + l.SplitOffset);
    EXPECT_EQ(l.PanelCovered, c.in.SlidePressed);
    // Whatever the split, the panel keeps a row above the status bar.
    if (!c.in.SlidePressed) {
        // Skipped when slide is pressed, because the covered panel then has height 0.
        EXPECT_GE(l.Base.Height, Design::MinBaseHeight);
    }
}

// A split below its reach stops where the title and one row of the panel still fit above
// the status bar. The stretched tree covers the panel: its panes take no room beside it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sizes, MainWindowLayout,
    ::testing::Values(
        LayoutCase{"DesignSize", Sized(717, 485), {204, 24, 485, 126}, {204, 150, 485, 17}, {188, 171, 529, 45},
                   {188, 216, 529, 252}, {188, 171, 529, 297}, {0, 196, 177, 272}, {188, 167, 529, 4},
                   {248, 0, 467, 20}, {176, 168, 13, 300}, -2, false, 0},
        LayoutCase{"Smallest640x480", Sized(640, 480), {204, 24, 408, 126}, {204, 150, 408, 17},
                   {188, 171, 452, 45}, {188, 216, 452, 247}, {188, 171, 452, 292}, {0, 196, 177, 267},
                   {188, 167, 452, 4}, {248, 0, 390, 20}, {176, 168, 13, 295}, -2, false, 0},
        LayoutCase{"Default800x600", Sized(800, 600), {204, 24, 568, 126}, {204, 150, 568, 17},
                   {188, 171, 612, 45}, {188, 216, 612, 367}, {188, 171, 612, 412}, {0, 196, 177, 387},
                   {188, 167, 612, 4}, {248, 0, 550, 20}, {176, 168, 13, 415}, -2, false, 0},
        LayoutCase{"LargeScreenSplitAt300", WithSplit(Sized(1920, 1080), 298, 299), {204, 24, 1688, 426},
                   {204, 450, 1688, 17}, {188, 471, 1732, 45}, {188, 516, 1732, 547}, {188, 471, 1732, 592},
                   {0, 196, 177, 867}, {188, 467, 1732, 4}, {248, 0, 1670, 20}, {176, 168, 13, 895}, 298, false, 0},
        LayoutCase{"SplitAtTheStripsTop", WithSplit(Sized(800, 600), -1, 0), {204, 24, 568, 127},
                   {204, 151, 568, 17}, {188, 172, 612, 45}, {188, 217, 612, 366}, {188, 172, 612, 411},
                   {0, 196, 177, 387}, {188, 168, 612, 4}, {248, 0, 550, 20}, {176, 168, 13, 415}, -1, false, 0},
        LayoutCase{"SplitBelowItsReachKeepsTheTitleAndARow", WithSplit(Sized(800, 600), 414, 415),
                   {204, 24, 568, 471}, {204, 495, 568, 17}, {188, 516, 612, 45}, {188, 561, 612, 22},
                   {188, 516, 612, 67}, {0, 196, 177, 387}, {188, 512, 612, 4}, {248, 0, 550, 20},
                   {176, 168, 13, 415}, 343, false, 0},
        LayoutCase{"SplitOfAMaximisedWindowShrunkTo640x480", WithSplit(Sized(640, 480), 698, 699),
                   {204, 24, 408, 351}, {204, 375, 408, 17}, {188, 396, 452, 45}, {188, 441, 452, 22},
                   {188, 396, 452, 67}, {0, 196, 177, 267}, {188, 392, 452, 4}, {248, 0, 390, 20},
                   {176, 168, 13, 295}, 223, false, 0},
        LayoutCase{"SlidePressedIgnoresTheSplitAndCoversThePanel", WithSlide(WithSplit(Sized(800, 600), 298, 299)),
                   {204, 24, 568, 542}, {204, 566, 568, 17}, {188, 471, 612, 0}, {188, 516, 612, 0},
                   {188, 471, 612, 0}, {0, 196, 177, 387}, {188, 467, 612, 0}, {248, 0, 550, 20},
                   {176, 168, 13, 415}, 298, false, 0},
        LayoutCase{"PanelTallerThanItsViewportScrolls", WithPanel(Sized(800, 600), 500), {204, 24, 568, 126},
                   {204, 150, 568, 17}, {188, 171, 612, 45}, {188, 216, 595, 367}, {188, 171, 612, 412},
                   {0, 196, 177, 387}, {188, 167, 612, 4}, {248, 0, 550, 20}, {176, 168, 13, 415}, -2, true, 133},
        LayoutCase{"PanelThatFitsNeedsNoScrollBar", WithPanel(Sized(800, 600), 367), {204, 24, 568, 126},
                   {204, 150, 568, 17}, {188, 171, 612, 45}, {188, 216, 612, 367}, {188, 171, 612, 412},
                   {0, 196, 177, 387}, {188, 167, 612, 4}, {248, 0, 550, 20}, {176, 168, 13, 415}, -2, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MainWindowLayoutRules, AMinimizedWindowKeepsItsLayout) {
    // A minimised window reports nothing to apply, so the panes keep their last geometry.
    LayoutInput in = Sized(800, 600);
    in.Minimized = true;
    EXPECT_FALSE(LayOut(in).Applied);
}

TEST(MainWindowLayoutRules, TheSecondPanelPictureStaysInTheViewportsCornerWhileNoPanelIsBuilt) {
    for (auto [w, h] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1920, 1080}}) {
        const Layout l = LayOut(Sized(w, h));
        // The 128-pixel picture hugs Base's bottom-right corner; at 800x600 Base is 612 x 367,
        // giving {484, 239, 128, 128}.
        EXPECT_EQ(l.ImagePanel1, (Rect{l.Base.Width - 128, l.Base.Height - 128, 128, 128})) << w << "x" << h;
    }
    // Once a panel is drawn, the picture goes back to its design rectangle.
    EXPECT_EQ(LayOut(WithPanel(Sized(800, 600), 100)).ImagePanel1, Design::ImagePanel1);
}

TEST(MainWindowLayoutRules, TheSearchBoxStartsEightPixelsRightOfThePlaceHolder) {
    LayoutInput in = Sized(800, 600);
    in.PlaceHolderRight = 300;
    // Width runs to two pixels short of the window's right edge: 800 - 308 - 2 = 490.
    EXPECT_EQ(LayOut(in).ComboSearch, (Rect{308, 0, 490, 20}));
    in.Width = 200;  // narrower than the toolbar: no negative width
    // The computed width would be negative here, so it is clamped to 0.
    EXPECT_EQ(LayOut(in).ComboSearch.Width, 0);
}

// button is a mouse-button mask: the cases use 1 for left, 2 for right and 3 for both, and only 1
// alone moves the split.
struct StripCase {
    const char* name;
    int button;
    double y;
    bool moves;
    double shapeTop;
    int16_t offset;
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class SplitStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(SplitStrip, SetsTheSplitWithinTheStrip) {
    const StripCase& c = GetParam();
    // Start values differ from every expected result, so the non-moving cases prove nothing was
    // written.
    double shapeTop = 50;
    int16_t offset = 51;
    // 415 is the strip's inner height. y 120.4 gives shape top 119.4 (y - 1) and offset 120. y 900
    // clamps to 414/415 and y -30 clamps to -1/0.
    EXPECT_EQ(SplitStripMove(c.button, c.y, 415, shapeTop, offset), c.moves);
    EXPECT_EQ(shapeTop, c.shapeTop);
    EXPECT_EQ(offset, c.offset);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SplitStrip,
                         ::testing::Values(StripCase{"LeftClickInside", 1, 120.4, true, 119.4, 120},
                                           StripCase{"BelowTheInnerHeight", 1, 900, true, 414, 415},
                                           StripCase{"AboveTheTop", 1, -30, true, -1, 0},
                                           StripCase{"RightButtonChangesNothing", 2, 120, false, 50, 51},
                                           StripCase{"LeftWithRightChangesNothing", 3, 120, false, 50, 51}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainWindowLayoutRules, TheParameterRowsFollowTheCanvasWidth) {
    const int D = 400;
    // Stretched controls end two pixels before the canvas edge: 400 - 120 - 2 = 278. The label
    // gets 400 - 10 - 2 = 388.
    EXPECT_EQ(FitRowControl(RowControl::ComboPara, {120, 30, 50, 20}, D), (Rect{120, 30, 278, 20}));
    EXPECT_EQ(FitRowControl(RowControl::LabelPara, {10, 5, 50, 13}, D), (Rect{10, 5, 388, 13}));
    // The text box ends 21 pixels before the edge (400 - 120 - 21 = 259), leaving room for the
    // 17-wide up-down that moves to 400 - 21 = 379.
    EXPECT_EQ(FitRowControl(RowControl::TextPara, {120, 60, 50, 20}, D), (Rect{120, 60, 259, 20}));
    EXPECT_EQ(FitRowControl(RowControl::UpDownPara, {200, 60, 20, 20}, D), (Rect{379, 60, 17, 20}));
    EXPECT_EQ(FitRowControl(RowControl::LinePara, {4, 90, 100, 0}, D), (Rect{4, 90, 394, 0}));
    // A canvas too narrow for the control leaves it as it was.
    EXPECT_EQ(FitRowControl(RowControl::TextPara, {120, 60, 50, 20}, 100), (Rect{120, 60, 50, 20}));
}

TEST(SplitBar, FollowsTheCursorWithinTheStripsReach) {
    // The bar's top is placed two pixels below the cursor.
    EXPECT_EQ(SplitBarDragTop(300), 302);
    // From the strip's top + 2 to its top + 6 + its height - the bar's height.
    EXPECT_EQ(SplitBarDragLimits(800, Rect{176, 168, 13, 415}, 4), (Rect{0, 170, 801, 415}));
}

}  // namespace
}  // namespace kb::FormMain
