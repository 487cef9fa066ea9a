/*
 * Tests the debug window's helpers. LayOut sizes four controls from the window's width and height,
 * and Dock places the window beside a given rectangle. IsBrowsableAddress decides which texts may
 * go to the system opener, and IsSelectAllKey checks for the select-all key. CommandBrowse_Click
 * runs with a recorder installed as xdg-open on a temporary PATH, so the test sees exactly the
 * arguments the opener receives. Each parameterized case carries a name that PrintTo and the
 * instantiation's name generator use as its label.
 */
#include "forms/FormDebug.h"

#include <gtest/gtest.h>

#include <chrono>

#include "forms/FormDebugModel.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::FormDebug {
namespace {

// One window size and the four rectangles LayOut must return for it. Each rectangle reads left,
// top, width, height, as the DesignSize row shows: the grid starts at 248 and is 493 wide, and 248
// + 493 = 741.
struct LayoutCase {
    const char* name;
    int W, H;
    Layout expected;
};
// Makes gtest print only the case's name when a case fails, instead of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class DebugWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

// Only the stretched extents follow the window. The grid's width is W minus 248, the URL and
// console boxes take the full width W, and the console and tool boxes take height H minus 300.
// Every position, and every other extent, stays at its design value in all three cases.
TEST_P(DebugWindowLayout, StretchesTheGridAndTheTextBoxesToTheWindow) {
    const LayoutCase& c = GetParam();
    const Layout l = LayOut(c.W, c.H);
    EXPECT_EQ(l.GridMenu, c.expected.GridMenu);
    EXPECT_EQ(l.TextUrl, c.expected.TextUrl);
    EXPECT_EQ(l.TextCons, c.expected.TextCons);
    EXPECT_EQ(l.TextTool, c.expected.TextTool);
}

// In the last case 100 − 248 and 200 − 300 are negative, and LayOut clamps both to 0 instead of
// returning a negative width or height.
INSTANTIATE_TEST_SUITE_P(
    FormDebug, DebugWindowLayout,
    ::testing::Values(LayoutCase{"DesignSize",
                                 741,
                                 506,
                                 {{248, 0, 493, 173}, {20, 176, 741, 121}, {188, 300, 741, 206}, {0, 300, 185, 206}}},
                      LayoutCase{"Larger",
                                 1000,
                                 800,
                                 {{248, 0, 752, 173}, {20, 176, 1000, 121}, {188, 300, 1000, 500}, {0, 300, 185, 500}}},
                      LayoutCase{"SmallerThanTheControlsNeverNegative",
                                 100,
                                 200,
                                 {{248, 0, 0, 173}, {20, 176, 100, 121}, {188, 300, 100, 0}, {0, 300, 185, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dock puts the left edge at the main window's right edge (100 + 717 = 817, and −20 + 640 = 620).
// It keeps the main window's top and height and takes the width from the second argument.
TEST(FormDebug, DocksRightOfTheMainWindowWithItsTopAndHeight) {
    EXPECT_EQ(Dock(Rect{100, 50, 717, 520}, 760), (Rect{817, 50, 760, 520}));
    EXPECT_EQ(Dock(Rect{-20, 0, 640, 480}, 300), (Rect{620, 0, 300, 480}));
}

struct AddressCase {
    const char* name;
    std::u16string text;
    bool browsable;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class BrowseAddress : public ::testing::TestWithParam<AddressCase> {};

// Each case is one text and whether IsBrowsableAddress must accept it.
TEST_P(BrowseAddress, OnlyWebAddressesAreOpened) {
    EXPECT_EQ(IsBrowsableAddress(GetParam().text), GetParam().browsable);
}

// Only a whole http or https address passes, with its scheme in either letter case. A program
// before the address, other schemes, a bare path, a line break or a blank inside the text each
// make it fail.
INSTANTIATE_TEST_SUITE_P(
    FormDebug, BrowseAddress,
    ::testing::Values(AddressCase{"Http", u"http://www.example.com/search?q=%E3%81%82", true},
                      AddressCase{"HttpsUpperCase", u"HTTPS://example.com/", true}, AddressCase{"Empty", u"", false},
                      AddressCase{"ProgramWithAddress", u"/usr/bin/firefox http://example.com/", false},
                      AddressCase{"LocalFile", u"file:///etc/passwd", false},
                      AddressCase{"JavaScript", u"javascript:alert(1)", false},
                      AddressCase{"PlainPath", u"/home/user/run.sh", false},
                      AddressCase{"SecondLine", u"http://example.com/\r\n/bin/sh", false},
                      AddressCase{"BlankInside", u"http://example.com/ --switch", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The recorder at bin/xdg-open writes its argv to the file that KB_RECORD_FILE names. PATH points
// at bin for the test's scope, so the browse button reaches the recorder.
TEST(FormDebug, TheBrowseButtonHandsOnlyAWebAddressToTheSystemsOpener) {
    test::TempDir dir;
    const auto record = dir.path() / "record";
    test::InstallRecorder(dir.path() / "bin" / "xdg-open");
    test::ScopedEnv path{"PATH", (dir.path() / "bin").c_str()};
    test::ScopedEnv recordEnv{"KB_RECORD_FILE", record.c_str()};

    TextUrl().Text = u"/bin/sh -c true";
    // A refused text must not start the opener at all: 300 ms pass with no record written.
    EXPECT_FALSE(CommandBrowse_Click());
    EXPECT_FALSE(test::WaitForRecord(record, std::chrono::milliseconds(300)));

    TextUrl().Text = u"https://example.com/search?q=%E3%81%82";
    // An accepted address reaches xdg-open as a single argument, byte for byte, with its percent
    // escapes left as they are.
    EXPECT_TRUE(CommandBrowse_Click());
    const auto recorded = test::WaitForRecord(record);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{"xdg-open", "https://example.com/search?q=%E3%81%82"}));
    // The URL box's text is shared window state, so it is reset here so that it does not carry
    // into later tests.
    ResetWindowState();
}

// 65 is the key code of 'A' and the second argument is the shift mask, where 2 is Ctrl and 3 adds
// Shift. Only 65 with exactly 2 selects all, and 66 ('B') does not.
TEST(FormDebug, CtrlAloneWithASelectsAll) {
    EXPECT_TRUE(IsSelectAllKey(65, 2));
    EXPECT_FALSE(IsSelectAllKey(65, 3));  // Ctrl+Shift
    EXPECT_FALSE(IsSelectAllKey(65, 0));
    EXPECT_FALSE(IsSelectAllKey(66, 2));
}

}  // namespace
}  // namespace kb::FormDebug
