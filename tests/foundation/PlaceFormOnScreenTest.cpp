/*
 * Tests how a stored form placement is fitted to a fixed screen: a form wider than the screen is
 * shrunk, a form past an edge is pulled back, and a form that covers the screen is maximized.
 * Minimized and maximized forms keep their values. Each test first calls SetScreen with default
 * metrics, because the screen is global state that the window-limit test changes.
 */
#include "foundation/ControlObj.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// Screen of the tests: 1920 x 1080 pixels at 15 twips per pixel = 28800 x 16200 twips.
struct PlaceCase {
    const char* name;
    FormPlacement before;
    double left, top, width, height;
    // after is the whole expected placement, state included, after the four given values are
    // applied to before.
    FormPlacement after;
};

// Builds a placement from its four twip values, with a normal window state unless one is given.
FormPlacement At(double l, double t, double w, double h, WindowState s = WindowState::Normal) {
    FormPlacement f;
    f.Left = l;
    f.Top = t;
    f.Width = w;
    f.Height = h;
    f.State = s;
    return f;
}

class PlaceFormOnScreenCases : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceFormOnScreenCases, KeepsTheFormOnTheScreen) {
    const auto& c = GetParam();
    SetScreen(ScreenMetrics{});
    FormPlacement form = c.before;
    PlaceFormOnScreen(form, c.left, c.top, c.width, c.height);
    EXPECT_EQ(form.Left, c.after.Left);
    EXPECT_EQ(form.Top, c.after.Top);
    EXPECT_EQ(form.Width, c.after.Width);
    EXPECT_EQ(form.Height, c.after.Height);
    // Every field is compared exactly, with no tolerance, so any rounding in the fitting would
    // show.
    EXPECT_EQ(form.State, c.after.State);
}

// PastTheRightEdge: 20000 + 12000 = 32000 is past 28800, so left becomes 28800 − 12000 = 16800.
// PastTheBottom: 10000 + 9000 goes past 16200, so top becomes 16200 − 9000 = 7200.
INSTANTIATE_TEST_SUITE_P(
    Placement, PlaceFormOnScreenCases,
    ::testing::Values(
        PlaceCase{"FitsAsGiven", At(0, 0, 100, 100), 1000, 2000, 12000, 9000, At(1000, 2000, 12000, 9000)},
        PlaceCase{"TooWideBecomesScreenWidthAtLeftZero", At(0, 0, 1, 1), 5000, 100, 40000, 9000,
                  At(0, 100, 28800, 9000)},
        PlaceCase{"PastTheRightEdgeIsPulledBack", At(0, 0, 1, 1), 20000, 100, 12000, 9000,
                  At(16800, 100, 12000, 9000)},
        PlaceCase{"PastTheBottomIsPulledUp", At(0, 0, 1, 1), 0, 10000, 12000, 9000, At(0, 7200, 12000, 9000)},
        PlaceCase{"NegativeLeftBecomesZero", At(0, 0, 1, 1), -500, 100, 12000, 9000, At(0, 100, 12000, 9000)},
        PlaceCase{"CoveringTheScreenMaximizes", At(0, 0, 1, 1), 0, 0, 28800, 16200,
                  At(0, 0, 28800, 16200, WindowState::Maximized)},
        PlaceCase{"MinimizedIsLeftAlone", At(5, 6, 7, 8, WindowState::Minimized), 0, 0, 100, 100,
                  At(5, 6, 7, 8, WindowState::Minimized)},
        PlaceCase{"MaximizedIsLeftAlone", At(5, 6, 7, 8, WindowState::Maximized), 0, 0, 100, 100,
                  At(5, 6, 7, 8, WindowState::Maximized)}),
    [](const auto& info) { return std::string(info.param.name); });

// In the text overload, a field is used only where its text reads as a number; " 300 " does once
// its blanks are trimmed, while "abc" and "" leave the form's own value.
TEST(PlaceFormOnScreen, TextValuesWithoutANumberKeepTheFormsOwn) {
    SetScreen(ScreenMetrics{});
    FormPlacement form = At(100, 200, 12000, 9000);
    PlaceFormOnScreen(form, u" 300 ", u"abc", u"", u"9000.4");
    EXPECT_EQ(form.Left, 300);
    EXPECT_EQ(form.Top, 200);
    EXPECT_EQ(form.Width, 12000);
    EXPECT_EQ(form.Height, 9000);
}

TEST(WindowSizeLimits, AreAtLeast640By480AndAtMostTheScreen) {
    SetScreen(ScreenMetrics{1280, 1024, 15, 15});
    SetWindowSizeLimits();
    EXPECT_EQ(MinTrackWidth, 640);
    EXPECT_EQ(MinTrackHeight, 480);
    EXPECT_EQ(MaxTrackWidth, 1280);
    EXPECT_EQ(MaxTrackHeight, 1024);
    // Restores the default screen so later tests in the same process see the same metrics.
    SetScreen(ScreenMetrics{});
}

}  // namespace
}  // namespace kb
