// The parameter panel without a window: the rows each kind builds, showing an entry and
// writing the panel back, the buttons, the insert option's rules and the panel's events.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Project.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainClose.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPanelEntry.h"
#include "forms/FormMainPanelEvents.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/SystemFacts.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/engine/MenuFixture.h"
#include "tests/support/TestHost.h"

namespace kb {
namespace {

using namespace FormMain;

// Holds one preset parameter as a test writes it: its kind, default, range, initial use, lock and
// list choices.
struct Param {
    // The attribute text the panel switches on; an unknown text still builds a row, as the
    // UnknownKind case shows.
    std::u16string_view kind;
    // For a list this is a 0-based position. For a number it is text that the build clamps into
    // the range.
    std::u16string_view defaultValue = u"";
    // For a number this is "low~high". For a text it is the box's length limit, and for a file it
    // is the chooser's filter.
    std::u16string_view range = u"";
    bool use = true;
    // A locked use box keeps the value the entry gave it; clicks on it change nothing.
    bool locked = false;
    std::initializer_list<std::u16string_view> choices = {};  // "display\tvalue"
};

// Makes the current preset from these parameters.
void Preset(std::initializer_list<Param> params, int16_t insert = -1, int32_t offered = 0x33, int32_t context = 0x1) {
    // Every preset field below is appended to, so the preset is reset first; a second call in one
    // test starts again from zero rows.
    ResetCurrentPreset();
    CurrentPreset.PresetGroup = u"テスト";
    CurrentPreset.PresetTitle = u"検索";
    CurrentPreset.PresetVersion = 1.5f;
    CurrentPreset.UrlHeader = u"http://s.example/?";
    // -1 means the preset names no default insert row, so a fresh build selects no insert option
    // at all.
    CurrentPreset.DefaultInsertPosition = insert;
    // Offered context bits enable their buttons, and default bits are pressed on a fresh build:
    // 0x13 with 0x11 presses the 0x01 button and leaves the 0x02 button enabled but up.
    CurrentPreset.OfferedContext = offered;
    CurrentPreset.DefaultContext = context;
    int k = 0;
    for (const auto& p : params) {
        // The text before the comma becomes the main label and the text after it the sub label, so
        // row 0 shows "名0" and "サブ".
        CurrentPreset.ParamName.Append(u"名" + NumberToText(k++) + u",サブ");
        CurrentPreset.ParamComment.Append(u"説明");
        CurrentPreset.ParamAttribute.Append(std::u16string(p.kind));
        // Every row sends "&p=" unless a test overwrites ParamExpression afterwards.
        CurrentPreset.ParamExpression.Append(u"&p=");
        CurrentPreset.ParamDefault.Append(std::u16string(p.defaultValue));
        CurrentPreset.ParamRange.Append(std::u16string(p.range));
        CurrentPreset.ParamInitialUse.Append(p.use);
        CurrentPreset.ParamUseLocked.Append(p.locked);
        // The start index into the flat ParamChoice list is taken before this row's choices are
        // appended. Two rows of kTwoChoices therefore start at 0 and 2, and -1 marks a row without
        // choices.
        CurrentPreset.ParamChoiceStart.Append(p.choices.size() ? CurrentPreset.ParamChoice.Count() : -1);
        CurrentPreset.ParamChoiceCount.Append(static_cast<int32_t>(p.choices.size()));
        for (auto choice : p.choices) CurrentPreset.ParamChoice.Append(std::u16string(choice));
    }
}

// Choice lists live as long as the test tables that name them.
constexpr std::initializer_list<std::u16string_view> kOneChoice = {u"一\t1"};
// A list row stores the chosen 0-based position, and the address gets the text after the tab.
// Position 0 therefore sends 1 and position 1 sends 2.
constexpr std::initializer_list<std::u16string_view> kTwoChoices = {u"一\t1", u"二\t2"};

// The panel, the current preset, both window states and the preset tree are shared globals. Each
// test therefore clears them on both ends.
class PanelTest : public test::MenuModelTest {
protected:
    void SetUp() override {
        // The base fixture runs first so the menu model exists before AddRoot adds the root node.
        MenuModelTest::SetUp();
        ResetPanel();
        FormDebug::ResetWindowState();
        // Host records such as file requests are cleared so that a test counts only its own
        // requests.
        test::Hosts().ClearRecords();
        AddRoot();
    }
    void TearDown() override {
        // Clearing the rows and the preset here keeps a failed test's panel out of the next test.
        ResetPanel();
        ResetCurrentPreset();
        FormMain::ResetWindowState();
        FormMain::TreeProj().Clear();
        MenuModelTest::TearDown();
    }

    // Adds an entry of the current preset and shows it as a click on its node does.
    MenuEntry& ShowEntry(MenuEntry entry, std::u16string key = u"Context_0000") {
        TreeNode* node = AddNode(key, u"項目");
        entry.Key = key;
        entry.Text = u"項目";
        // An entry without a style gets URL, the style that the two window buttons store.
        if (entry.Style.empty()) entry.Style = u"URL";
        // The slot AddNode made for this key is overwritten with the given values, so lookups by
        // key find the test's entry.
        const int16_t index = FindMenuIndex(key);
        Menus[index] = entry;
        Tree().SetSelectedItem(node);
        // The panel is built before the entry is shown, because showing fills the controls of rows
        // that must already exist.
        FormMain::BuildParameterPanel();
        // ShownKey decides which entry later edits are written to; the right-click test relies on
        // this.
        Panel().ShownKey = key;
        FormMain::ShowMenuEntryInPanel(index);
        // This reference points into Menus and can dangle once Menus grows. Tests that keep the
        // shown entry therefore take a copy.
        return Menus[index];
    }

    // at() throws on a missing row, so a wrong row count fails the test instead of reading past
    // the vector.
    static FormMain::ParameterRow& Row(int k) { return Panel().Rows.at(k); }
};

// Builds an entry whose first slots hold the given values and are marked used; every later slot
// keeps MenuEntry's defaults.
MenuEntry Values(std::initializer_list<std::u16string_view> values, int16_t insert = -1) {
    MenuEntry entry;
    int k = 0;
    for (auto value : values) {
        entry.Parameter[k] = value;
        entry.FlagUse[k++] = true;
    }
    entry.InsertPosition = insert;
    // Context 0x1 matches the default context bit the Preset helper sets, so the context buttons
    // look as they do on a fresh build.
    entry.Context = 0x1;
    entry.OpenMode = OpenMode::NewWindow;
    entry.Style = u"URL";
    return entry;
}

// One row per kind: which controls it shows, whether it carries the insert option, the
// height it takes, and the value it starts with.
struct BuildCase {
    const char* name;
    Param param;
    const char* shown;  // one letter per visible control: Check Option Main Sub cOmbo Label Text Updown commanD lIne
    int height;
    std::u16string_view value;  // the text box's text, the list's item, or the value label's caption
};
// Prints only the case's name, so a failing case is named in the test output.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

// Letters are appended in a fixed order, so an expected string lists them in that order: a Text
// row gives "COMST".
std::string ShownControls(const FormMain::ParameterRow& row) {
    std::string shown;
    if (row.CheckPara.Visible) shown += 'C';
    if (row.OptionPara.Visible) shown += 'O';
    if (row.LabelMain.Visible) shown += 'M';
    if (row.LabelSub.Visible) shown += 'S';
    if (row.ComboPara.Visible) shown += 'B';
    if (row.LabelPara.Visible) shown += 'L';
    if (row.TextPara.Visible) shown += 'T';
    if (row.UpDownPara.Visible) shown += 'U';
    if (row.CommandPara.Visible) shown += 'D';
    if (row.LinePara.Visible) shown += 'I';
    return shown;
}

class BuildPerKind : public PanelTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildPerKind, ShowsItsControlsAndTakesItsHeight) {
    const BuildCase& c = GetParam();
    Preset({c.param});
    FormMain::BuildParameterPanel();
    const FormMain::ParameterPanelState& panel = Panel();
    ASSERT_EQ(panel.Rows.size(), 1u);
    const FormMain::ParameterRow& row = Row(0);
    EXPECT_EQ(ShownControls(row), c.shown);
    // The draw area is the rows' height plus 24, and the insert-nowhere option sits 4 below the
    // last row. A 22-high Text row gives 46 and 26.
    EXPECT_EQ(panel.DrawHeight, c.height + 24);
    EXPECT_EQ(panel.InsertNowhere.Top, c.height + 4);
    // The value is read from whichever control shows it: the text box, then the value label, then
    // the selected list item. A row with none of these gives empty text.
    std::u16string value = row.TextPara.Visible               ? row.TextPara.Box.Text
                           : row.LabelPara.Visible            ? row.LabelPara.Caption
                           : row.ComboPara.Box.ListIndex >= 0 ? row.ComboPara.Box.Items[row.ComboPara.Box.ListIndex]
                                                              : u"";
    EXPECT_EQ(value, c.value);
    // Only rows with a use box carry a main and a sub label worth checking here.
    if (row.CheckPara.Visible) {
        EXPECT_EQ(row.LabelMain.Caption, u"名0");
        EXPECT_EQ(row.LabelSub.Caption, u"サブ");
    }
}

// A Combo default of "1" selects the second item. A text default or a position past the choices
// selects none. PlaneText drops the default's tab. A number default that is not a number or is
// empty starts at the low bound 10, and 99 clamps to 50. Split is 12 high with only its line, and
// Fix is 2 high with no visible control.
INSTANTIATE_TEST_SUITE_P(
    , BuildPerKind,
    ::testing::Values(
        BuildCase{"Combo", {u"Combo", u"1", u"", true, false, kTwoChoices}, "CMSB", 22, u"二"},
        BuildCase{"ComboWithTextDefault", {u"Combo", u"x", u"", true, false, kOneChoice}, "CMSB", 22, u""},
        BuildCase{"ComboDefaultBeyondChoices", {u"Combo", u"5", u"", true, false, kOneChoice}, "CMSB", 22, u""},
        BuildCase{"Option", {u"Option", u"&amp;x=1"}, "CMSL", 22, u"&amp;x=1"},
        BuildCase{"Text", {u"Text", u"既定"}, "COMST", 22, u"既定"},
        BuildCase{"PlaneText", {u"PlaneText", u"a\tb"}, "COMST", 22, u"ab"},
        BuildCase{"MaskedText", {u"MaskedText", u"pw"}, "COMST", 22, u"pw"},
        BuildCase{"Numeric", {u"Numeric", u"20", u"10~50"}, "CMSTU", 22, u"20"},
        BuildCase{"NumericDefaultNotANumber", {u"Numeric", u"abc", u"10~50"}, "CMSTU", 22, u"10"},
        BuildCase{"NumericEmptyDefault", {u"Numeric", u"", u"10~50"}, "CMSTU", 22, u"10"},
        BuildCase{"NumericDefaultAboveTheRange", {u"Numeric", u"99", u"10~50"}, "CMSTU", 22, u"50"},
        BuildCase{"File", {u"File", u"/tmp/a"}, "COMSTD", 22, u"/tmp/a"},
        BuildCase{"FileExe", {u"FileExe", u"/usr/bin/x"}, "COMSTD", 22, u"/usr/bin/x"},
        BuildCase{"Split", {u"Split"}, "I", 12, u""}, BuildCase{"Fix", {u"Fix", u"1"}, "", 2, u""},
        BuildCase{"UnknownKind", {u"Strange"}, "COMS", 22, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, RowsStackByTheHeightsOfTheirKinds) {
    // Row tops add up the kinds' heights: Text 22, Fix 2 and Split 12, so the list row starts at
    // 22 + 2 + 12 = 36.
    Preset({{u"Text"}, {u"Fix"}, {u"Split"}, {u"Combo"}});
    FormMain::BuildParameterPanel();
    EXPECT_EQ(Row(0).CheckPara.Top, 0);
    // The separator starts at 24, and its line is drawn 5 below that.
    EXPECT_EQ(Row(2).LinePara.Y1, 29);
    EXPECT_FALSE(Row(2).CheckPara.Visible) << "a separator has no use box";
    EXPECT_EQ(Row(3).CheckPara.Top, 36);
    EXPECT_EQ(Row(3).ComboPara.Top, 36);
    // The insert-nowhere option sits at 36 + 22 + 4 = 62, and the draw area is 36 + 22 + 24 = 82
    // high.
    EXPECT_EQ(Panel().InsertNowhere.Top, 62);
    EXPECT_EQ(Panel().DrawHeight, 82);
    // The caption is the group, a slash, the title and the version with two decimals, so 1.5f
    // reads 1.50.
    EXPECT_EQ(Panel().LabelGroupTitle.Caption, u"テスト / 検索 v1.50");
    EXPECT_EQ(Row(0).TextPara.Left, 192);
    EXPECT_TRUE(Panel().DrawVisible);
}

TEST_F(PanelTest, ANameWithoutASubNameTakesTheSubNamesRoom) {
    Preset({{u"Text"}, {u"Text"}});
    // A trailing comma with nothing after it leaves the row without a sub name.
    CurrentPreset.ParamName[1] = u"コンテンツタイプ,";
    FormMain::BuildParameterPanel();
    // With a sub name, the main label is 73 wide and the sub label beside it is 85 wide.
    EXPECT_EQ(Row(0).LabelMain.Width, 73);
    EXPECT_EQ(Row(0).LabelSub.Width, 85);
    EXPECT_EQ(Row(1).LabelMain.Caption, u"コンテンツタイプ");
    // Without a sub name, the main label grows to the sub label's right edge.
    EXPECT_EQ(Row(1).LabelMain.Width, 108 + 85 - 36);  // up to the value's column
}

TEST_F(PanelTest, ASecondBuildKeepsNothingOfTheFirst) {
    // The first build leaves state a stale row could keep: a text length limit of 5, a number
    // range, a file button and default insert 1.
    Preset({{u"Text", u"a", u"5"}, {u"Numeric", u"3", u"0~9"}, {u"File"}}, 1);
    FormMain::BuildParameterPanel();
    Preset({{u"Combo", u"0", u"", true, false, kOneChoice}});
    FormMain::BuildParameterPanel();
    ASSERT_EQ(Panel().Rows.size(), 1u);
    EXPECT_EQ(ShownControls(Row(0)), "CMSB");
    // 0 means the rebuilt box carries no length limit from the first build's text row.
    EXPECT_EQ(Row(0).TextPara.MaxLength, 0);
    EXPECT_FALSE(Panel().InsertNowhere.Value) << "no insert option is selected without a default";
}

TEST_F(PanelTest, ClearingEmptiesThePanelAndDisablesWhatBrowses) {
    Preset({{u"Text"}});
    // With a site top address set, the build enables the first two browse commands and leaves the
    // other two off.
    CurrentPreset.SiteTopUrl = u"http://s.example/";
    FormMain::BuildParameterPanel();
    EXPECT_EQ(Panel().BrowseEnabled, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(Panel().ComboSearchEnabled);
    FormMain::ClearParameterPanel(true);
    EXPECT_TRUE(Panel().Rows.empty());
    EXPECT_FALSE(Panel().DrawVisible);
    EXPECT_TRUE(Panel().ImagePanelVisible);
    // A cleared panel shows the image panel with its PANEL picture in place of the rows.
    EXPECT_EQ(Panel().TitlePicture, u"PANEL");
    EXPECT_EQ(Panel().BrowseEnabled, (std::array<bool, 4>{}));
    for (const auto& button : Panel().TBarCtxt) EXPECT_FALSE(button.Enabled);
    // The building flag must be down after a clear; otherwise later control events would see a
    // build still in progress.
    EXPECT_FALSE(FormMain::PanelBuilding);
}

TEST_F(PanelTest, LockedUseBoxesCannotChangeAndTheirLabelsFollowThem) {
    // The rows are used and locked, unused and locked, and unused and free.
    Preset({{u"Text", u"", u"", true, true}, {u"Text", u"", u"", false, true}, {u"Text", u"", u"", false}});
    MenuEntry entry = Values({u"a", u"b", u"c"});
    // The entry's uses differ from the preset's for rows 0 and 1. The boxes therefore show the
    // entry's use, and the lock then keeps it.
    entry.FlagUse[0] = false;
    ShowEntry(entry);
    EXPECT_FALSE(Row(0).CheckPara.Enabled);
    // Clicks on the two locked boxes change neither the box nor the entry.
    ClickUseBox(0);
    ClickUseBox(1);
    EXPECT_EQ(Row(0).CheckPara.Value, 0) << "shown from the entry, then locked";
    EXPECT_EQ(Row(1).CheckPara.Value, 1) << "shown from the entry, then locked";
    // Row 2 is used in the entry, though the preset starts it unused. The click therefore unticks
    // it, disables its labels and option, and the write-back stores false.
    ClickUseBox(2);
    EXPECT_EQ(Row(2).CheckPara.Value, 0);
    EXPECT_FALSE(Row(2).LabelMain.Enabled);
    EXPECT_FALSE(Row(2).OptionPara.Enabled);
    EXPECT_FALSE(Menus[0].FlagUse[2]);
    EXPECT_FALSE(Menus[0].FlagUse[0]) << "a locked box the user cannot act on keeps the stored use";
    EXPECT_TRUE(Menus[0].FlagUse[1]);
}

TEST_F(PanelTest, UnusedParameterStartsWithItsLabelsDisabled) {
    Preset({{u"Text", u"", u"", false}});
    FormMain::BuildParameterPanel();
    EXPECT_FALSE(Row(0).LabelMain.Enabled);
    EXPECT_FALSE(Row(0).LabelSub.Enabled);
    // The insert option of an unused row is disabled along with its labels.
    EXPECT_FALSE(Row(0).OptionPara.Enabled);
}

// Showing an entry and writing the panel straight back gives the entry back.
struct RoundTripCase {
    const char* name;
    Param param;
    std::u16string_view stored;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class ShowThenStore : public PanelTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ShowThenStore, GivesTheEntryBack) {
    const RoundTripCase& c = GetParam();
    // Default insert 1 points at the second Text row, and the entry stores 1, so the insert
    // position round-trips unchanged.
    Preset({c.param, {u"Text"}}, 1);
    MenuEntry entry = Values({c.stored, u"語"}, 1);
    // Row 0 is unused, so its use flag round-trips along with its value.
    entry.FlagUse[0] = false;
    ShowEntry(entry);
    ApplyPanelToMenu();
    // ShowEntry sets the key and the text, so those are the only fields that differ from the given
    // entry.
    MenuEntry expected = entry;
    expected.Key = u"Context_0000";
    expected.Text = u"項目";
    EXPECT_EQ(Menus[0], expected);
}

INSTANTIATE_TEST_SUITE_P(
    , ShowThenStore,
    ::testing::Values(RoundTripCase{"Combo", {u"Combo", u"0", u"", true, false, kTwoChoices}, u"1"},
                      RoundTripCase{"ComboNone", {u"Combo", u"0", u"", true, false, kOneChoice}, u"-1"},
                      RoundTripCase{"Option", {u"Option", u"x=1"}, u"x=1"},
                      RoundTripCase{"Text", {u"Text"}, u"日本 語"}, RoundTripCase{"PlaneText", {u"PlaneText"}, u"a&b"},
                      RoundTripCase{"MaskedText", {u"MaskedText", u"pw"}, u"kept"},
                      RoundTripCase{"Numeric", {u"Numeric", u"1", u"0~9999"}, u"250"},
                      RoundTripCase{"File", {u"File"}, u"/tmp/a b"},
                      RoundTripCase{"FileExe", {u"FileExe"}, u"/usr/bin/x"}, RoundTripCase{"Split", {u"Split"}, u""},
                      RoundTripCase{"Fix", {u"Fix", u"v", u"", false}, u"v"}),
    [](const auto& info) { return std::string(info.param.name); });

// No control shows the value of a fixed or option row, a fixed or separator row's use or
// a slot past the preset's rows: a write-back keeps them as stored.
TEST_F(PanelTest, FixOptionSplitAndSlotsPastTheRowsKeepWhatTheEntryHolds) {
    // The Fix row is used in the preset, while the entry holds false. The hidden box takes the
    // entry's use.
    Preset({{u"Fix", u"f=1", u"", true}, {u"Option", u"o=2"}, {u"Split"}});
    MenuEntry entry = Values({u"old", u"old", u"old"});
    // Every use is cleared except the separator's, and the separator has no box that could write
    // it.
    entry.FlagUse = {};
    entry.FlagUse[2] = true;
    // Slot 7 lies past the three rows, so no control reads or writes it.
    entry.Parameter[7] = u"stale";
    entry.FlagUse[7] = true;
    const MenuEntry& shown = ShowEntry(entry);
    // The copy is taken before the write-back, because `shown` refers into Menus and would change
    // with it.
    const MenuEntry before = shown;
    EXPECT_EQ(Row(0).CheckPara.Value, 0) << "the fixed row's hidden box holds the entry's use";
    ApplyPanelToMenu();
    EXPECT_EQ(Menus[0], before);
}

// Each open-with button stores its open mode and its style.
struct OpenWithCase {
    const char* name;
    std::u16string_view key;
    int32_t openMode;
    std::u16string_view style;
};
void PrintTo(const OpenWithCase& c, std::ostream* os) { *os << c.name; }

class OpenWith : public PanelTest, public ::testing::WithParamInterface<OpenWithCase> {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Every browser path is set, so every open-with button is enabled.
        IeExePath = FirefoxExePath = OperaExePath = ChromeExePath = VivaldiExePath = u"/usr/bin/browser";
    }
};

TEST_P(OpenWith, ButtonStoresOpenModeAndStyle) {
    const OpenWithCase& c = GetParam();
    Preset({{u"Text"}});
    MenuEntry entry = Values({u"a"});
    // The entry starts in the other window mode, so even the new-window click must change the
    // stored mode.
    entry.OpenMode = c.openMode == OpenMode::SameWindow ? OpenMode::NewWindow : OpenMode::SameWindow;
    ShowEntry(entry);
    ClickContextButton(c.key);
    EXPECT_EQ(Menus[0].OpenMode, c.openMode);
    EXPECT_EQ(Menus[0].Style, c.style);
    int pressed = 0;
    // Each Pressed adds 0 or 1, so the sum counts the pressed buttons.
    for (const auto& button : FormMain::kOpenWithButtons) pressed += Panel().Button(button.key).Pressed;
    EXPECT_EQ(pressed, 1) << "pressing one releases the others";
    // Shown again, the stored mode presses the same button.
    FormMain::BuildParameterPanel();
    FormMain::ShowMenuEntryInPanel(0);
    EXPECT_TRUE(Panel().Button(c.key).Pressed);
}

INSTANTIATE_TEST_SUITE_P(, OpenWith,
                         ::testing::Values(OpenWithCase{"NewWindow", u"開く：新しいウィンドウ", 0, u"URL"},
                                           OpenWithCase{"SameWindow", u"開く：同じウィンドウ", 1, u"URL"},
                                           OpenWithCase{"IE", u"開く：IE", 256, u"EXE"},
                                           OpenWithCase{"Firefox", u"開く：FireFox", 257, u"EXE"},
                                           OpenWithCase{"Opera", u"開く：Opera", 258, u"EXE"},
                                           OpenWithCase{"Chrome", u"開く：GoogleChrome", 260, u"EXE"},
                                           OpenWithCase{"Vivaldi", u"開く：Vivaldi", 264, u"EXE"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, MissingBrowsersProgramsAndOwnSchemeDisableOpenWithButtons) {
    FirefoxExePath = u"/usr/bin/firefox";
    Preset({{u"Text"}});
    FormMain::BuildParameterPanel();
    // On a fresh build with an http header, the new-window button is pressed. Only the one browser
    // with a path set is enabled.
    EXPECT_TRUE(Panel().Button(u"開く：新しいウィンドウ").Pressed);
    EXPECT_TRUE(Panel().Button(u"開く：FireFox").Enabled);
    EXPECT_FALSE(Panel().Button(u"開く：Vivaldi").Enabled);
    EXPECT_FALSE(Panel().Button(u"開く：IE").Enabled);

    // With a header outside http, the build presses the IE button and disables both window
    // buttons.
    CurrentPreset.UrlHeader = u"kestrelbay://x";
    FormMain::BuildParameterPanel();
    EXPECT_TRUE(Panel().Button(u"開く：IE").Pressed);
    EXPECT_FALSE(Panel().Button(u"開く：同じウィンドウ").Enabled);
    EXPECT_FALSE(Panel().Button(u"開く：新しいウィンドウ").Enabled);

    // A FileExe row disables every open-with button.
    Preset({{u"FileExe"}});
    MenuEntry entry = Values({u"/usr/bin/x"});
    entry.OpenMode = OpenMode::Firefox;
    entry.Style = u"EXE";
    ShowEntry(entry);
    for (const auto& button : FormMain::kOpenWithButtons) EXPECT_FALSE(Panel().Button(button.key).Enabled);
    // Typing writes the parameter back, yet the stored open mode stays as the entry held it.
    TypeText(0, u"/usr/bin/y");
    EXPECT_EQ(Menus[0].Parameter[0], u"/usr/bin/y");
    EXPECT_EQ(Menus[0].OpenMode, OpenMode::Firefox) << "a pressed but disabled button writes nothing";
}

TEST_F(PanelTest, ContextButtonsFollowTheOfferAndLauncherModeDisablesThem) {
    // Offered 0x13 is 0x01 | 0x02 | 0x10, and the default is 0x11. The 0x01 button is pressed, the
    // 0x02 button is enabled but up, and the 0x20 button is not offered.
    Preset({{u"Text"}}, -1, 0x13, 0x11);
    FormMain::BuildParameterPanel();
    EXPECT_TRUE(Panel().Button(u"通常").Enabled && Panel().Button(u"通常").Pressed);
    EXPECT_TRUE(Panel().Button(u"画像").Enabled && !Panel().Button(u"画像").Pressed);
    EXPECT_FALSE(Panel().Button(u"リンク").Enabled);
    // One button is hidden rather than disabled.
    EXPECT_FALSE(Panel().Button(u"コントロール").Visible);
    // LauncherMode takes effect only at the next build, so the panel is built again.
    LauncherMode = true;
    FormMain::BuildParameterPanel();
    for (int i = 0; i < FormMain::kContextButtons; ++i) EXPECT_FALSE(Panel().TBarCtxt[i].Enabled);
    EXPECT_EQ(Panel().TitlePicture, u"COMMENT_LAUNCHER");
    EXPECT_TRUE(Panel().Button(u"開く：IE").Pressed);
}

TEST_F(PanelTest, ContextBitsChangeOnlyByTheirOwnButtons) {
    // Only 0x01 is offered, while the entry holds 0x7F. Every bit shows pressed, but only the 0x01
    // button is enabled.
    Preset({{u"Text"}}, -1, 0x01);
    MenuEntry entry = Values({u"a"});
    entry.Context = 0x7F;
    ShowEntry(entry);
    EXPECT_TRUE(Panel().Button(u"リンク").Pressed);
    EXPECT_FALSE(Panel().Button(u"リンク").Enabled) << "a bit the preset does not offer shows pressed but disabled";
    EXPECT_EQ(Menus[0].Context, 0x7F) << "showing writes nothing";
    // Typing writes the whole panel back, yet bits whose buttons are hidden or disabled stay set.
    TypeText(0, u"b");
    EXPECT_EQ(Menus[0].Context, 0x7F) << "hidden and disabled buttons keep their bits";
    // The button toggles only its own bit 0x01, so 0x7F becomes 0x7E and then 0x7F again.
    ClickContextButton(u"通常");
    EXPECT_EQ(Menus[0].Context, 0x7E);
    ClickContextButton(u"通常");
    EXPECT_EQ(Menus[0].Context, 0x7F);
}

// The insert option: shown from the entry, and moved when its row's use box is cleared.
struct InsertCase {
    const char* name;
    int16_t defaultInsert;
    bool row1Used;
    int16_t stored;    // the entry's insert position
    int16_t clearRow;  // the use box cleared (-1 none)
    int16_t expected;  // the entry's insert position afterwards
    int selected;      // the option selected afterwards (2: insert nowhere)
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class InsertOption : public PanelTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertOption, FollowsTheRules) {
    const InsertCase& c = GetParam();
    // With two rows, options 0 and 1 belong to the rows and option 2 inserts nowhere.
    Preset({{u"Text"}, {u"Text"}}, c.defaultInsert);
    MenuEntry entry = Values({u"a", u"b"}, c.stored);
    entry.FlagUse[1] = c.row1Used;
    ShowEntry(entry);
    // Either a use-box click, which writes back and may move the insert position, or a plain
    // write-back.
    if (c.clearRow >= 0)
        ClickUseBox(c.clearRow);
    else
        ApplyPanelToMenu();
    EXPECT_EQ(Menus[0].InsertPosition, c.expected);
    EXPECT_TRUE(Panel().Option(c.selected).Value);
    int selected = 0;
    // Exactly one option is selected, as in a radio group.
    for (int k = 0; k <= 2; ++k) selected += Panel().Option(k).Value;
    EXPECT_EQ(selected, 1);
}

// Stored positions 2 and 9 are no row, so they show as insert nowhere and are still written back
// unchanged. Clearing row 0 moves the position to default row 1 if that row is used, otherwise to
// -1. A position on an unused row survives a write-back.
INSTANTIATE_TEST_SUITE_P(, InsertOption,
                         ::testing::Values(InsertCase{"NoneShowsInsertNowhere", 1, true, -1, -1, -1, 2},
                                           InsertCase{"PositionNShowsInsertNowhereAndStays", 1, true, 2, -1, 2, 2},
                                           InsertCase{"PositionBeyondNShowsInsertNowhereAndStays", 1, true, 9, -1, 9,
                                                      2},
                                           InsertCase{"ClearedRowMovesToTheUsedDefault", 1, true, 0, 0, 1, 1},
                                           InsertCase{"ClearedRowWithUnusedDefaultGoesNowhere", 1, false, 0, 0, -1, 2},
                                           InsertCase{"ClearedRowWithoutDefaultGoesNowhere", -1, true, 0, 0, -1, 2},
                                           InsertCase{"InsertOnUnusedRowStaysAtWriteBack", 0, false, 1, -1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, BuildWithoutDefaultInsertSelectsNoOptionAtAll) {
    Preset({{u"Text"}});
    FormMain::BuildParameterPanel();
    // With default -1, neither the row's option nor insert nowhere is selected.
    EXPECT_FALSE(Row(0).OptionPara.Value);
    EXPECT_FALSE(Panel().InsertNowhere.Value);
    Preset({{u"Text"}}, 0);
    FormMain::BuildParameterPanel();
    EXPECT_TRUE(Row(0).OptionPara.Value);
}

// Stored values the preset no longer fits.
struct StoredCase {
    const char* name;
    Param param;
    std::u16string_view stored;
    std::u16string_view shown;  // the text box's text or the list's item ("" none)
    std::u16string_view entryAfterShow;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredValues : public PanelTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredValues, ShowAsThePanelCan) {
    const StoredCase& c = GetParam();
    Preset({c.param});
    ShowEntry(Values({c.stored}));
    const FormMain::ParameterRow& row = Row(0);
    // A list shows its selected item, or empty text when ListIndex is -1; other kinds are read
    // from the text box.
    std::u16string shown =
        row.Kind == FormMain::ParameterKind::Combo
            ? (row.ComboPara.Box.ListIndex >= 0 ? row.ComboPara.Box.Items[row.ComboPara.Box.ListIndex] : u"")
            : row.TextPara.Box.Text;
    EXPECT_EQ(shown, c.shown);
    // Showing writes nothing back, so the entry keeps its stored text even when the control shows
    // something else.
    EXPECT_EQ(Menus[0].Parameter[0], c.entryAfterShow);
}

// "12.5" shows 12 and "13.5" shows 14, so halves round to the even neighbour. 99 clamps to 50, "x"
// keeps the default 20, and a list position past the choices shows no item.
INSTANTIATE_TEST_SUITE_P(
    , StoredValues,
    ::testing::Values(
        StoredCase{
            "ComboNotANumberShowsTheFirstItem", {u"Combo", u"1", u"", true, false, kTwoChoices}, u"abc", u"一", u"abc"},
        StoredCase{"ComboEmptyShowsTheFirstItem", {u"Combo", u"1", u"", true, false, kTwoChoices}, u"", u"一", u""},
        StoredCase{"ComboBeyondTheChoicesShowsNone", {u"Combo", u"1", u"", true, false, kTwoChoices}, u"7", u"", u"7"},
        StoredCase{"NumericHalfRoundsDown", {u"Numeric", u"1", u"0~99"}, u"12.5", u"12", u"12.5"},
        StoredCase{"NumericHalfRoundsUp", {u"Numeric", u"1", u"0~99"}, u"13.5", u"14", u"13.5"},
        StoredCase{"NumericAboveTheRange", {u"Numeric", u"20", u"10~50"}, u"99", u"50", u"99"},
        StoredCase{"NumericNotANumberKeepsTheDefault", {u"Numeric", u"20", u"10~50"}, u"x", u"20", u"x"}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored value the row cannot show as it is, then an edit of another row: the write-back
// of the whole panel keeps the value byte for byte.
struct KeptCase {
    const char* name;
    Param param;
    std::u16string stored;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class AnotherRowsEdit : public PanelTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(AnotherRowsEdit, KeepsTheValueAsStored) {
    const KeptCase& c = GetParam();
    // The second Text row exists only to be clicked.
    Preset({c.param, {u"Text"}});
    ShowEntry(Values({c.stored, u"b"}));
    // The click writes the whole panel back. Row 0 holds a value its control shows differently or
    // not at all, and that value must survive.
    ClickUseBox(1);
    EXPECT_FALSE(Menus[0].FlagUse[1]) << "the other row was written back";
    EXPECT_EQ(Menus[0].Parameter[0], c.stored);
    std::u16string program, requestProgram;
    // Both builders get empty search text, so the address from the panel must equal the one built
    // from the stored entry.
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), BuildUrlFromMenu(0, u"", requestProgram))
        << "the panel builds the address of what the entry holds";
}

// The cases include a tab, 40000 characters, text past the box's limit of 5, blanks around quotes,
// list positions that are not valid, and numbers outside the range 10~50 or padded with blanks.
INSTANTIATE_TEST_SUITE_P(
    , AnotherRowsEdit,
    ::testing::Values(KeptCase{"TabInAText", {u"Text"}, u"a\tb"},
                      KeptCase{"TabAtTheEndOfAFile", {u"File"}, u"/tmp/a\t"},
                      KeptCase{"TabInAProgram", {u"FileExe"}, u"/usr/bin/a\tb"},
                      KeptCase{"LongText", {u"Text"}, std::u16string(40000, u'x') + u"end"},
                      KeptCase{"LongerThanTheBoxsLimit", {u"Text", u"", u"5"}, u"abcdefgh"},
                      KeptCase{"QuotedWithBlanks", {u"PlaneText"}, u"  \"a b\"  "},
                      KeptCase{"ListPositionNotANumber", {u"Combo", u"1", u"", true, false, kTwoChoices}, u"abc"},
                      KeptCase{"ListPositionEmpty", {u"Combo", u"1", u"", true, false, kTwoChoices}, u""},
                      KeptCase{"ListPositionAFraction", {u"Combo", u"0", u"", true, false, kTwoChoices}, u"0.6"},
                      KeptCase{"ListPositionBeyondTheChoices", {u"Combo", u"0", u"", true, false, kTwoChoices}, u"7"},
                      KeptCase{"NumberNotANumber", {u"Numeric", u"20", u"10~50"}, u"x"},
                      KeptCase{"NumberEmpty", {u"Numeric", u"20", u"10~50"}, u""},
                      KeptCase{"NumberAFraction", {u"Numeric", u"20", u"10~50"}, u"12.5"},
                      KeptCase{"NumberAboveTheRange", {u"Numeric", u"20", u"10~50"}, u"99"},
                      KeptCase{"NumberWithBlanks", {u"Numeric", u"20", u"10~50"}, u" 30 "}),
    [](const auto& info) { return std::string(info.param.name); });

// The row's own edit stores what the user made of it, also once typed or chosen back to
// what the row showed; an Undo of all the typing gives the entry its stored value again.
TEST_F(PanelTest, AnEditOfTheRowItselfIsStoredAndAnUndoRestoresTheStoredValue) {
    // Row 0 shows 12 for "12.5", row 1 shows the first item for "abc", and row 2 shows the tab.
    Preset({{u"Numeric", u"20", u"10~50"}, {u"Combo", u"0", u"", true, false, kTwoChoices}, {u"Text"}});
    ShowEntry(Values({u"12.5", u"abc", u"a\tb"}));
    TypeText(0, u"13");
    EXPECT_EQ(Menus[0].Parameter[0], u"13");
    // Typing 12, the same text the box first showed, still stores 12: an edit stores what the user
    // made even when it matches.
    TypeText(0, u"12");
    EXPECT_EQ(Menus[0].Parameter[0], u"12");
    // Undoing all the typing restores the stored "12.5", not the 12 the box shows.
    UndoTyping(0, u"12");
    EXPECT_EQ(Menus[0].Parameter[0], u"12.5");
    ChooseListItem(1, 1);
    EXPECT_EQ(Menus[0].Parameter[1], u"1");
    // Choosing position 0, which "abc" already showed, stores "0".
    ChooseListItem(1, 0);
    EXPECT_EQ(Menus[0].Parameter[1], u"0");
    EXPECT_EQ(Row(2).TextPara.Box.Text, u"a\tb");
    // The stored tab stays while the user types after it.
    TypeText(2, u"a\tbc");
    EXPECT_EQ(Menus[0].Parameter[2], u"a\tbc");
    UndoTyping(2, u"a\tb");
    EXPECT_EQ(Menus[0].Parameter[2], u"a\tb");
}

// A tab in the entry's value: the box shows it, and the user's edits keep what they do not
// take away. A tab or line break an edit brings in (a paste) is left out, the box holding one
// line; an Undo gives back what the box held, the tab an edit took away too.
using BoxEdit = void (*)(int k, const std::u16string& text);
struct TabEditCase {
    const char* name;
    std::u16string stored;
    std::vector<std::pair<BoxEdit, std::u16string>> edits;  // each with the box's text it leaves
    std::u16string kept;                                    // the box's text and the entry's value afterwards
};
void PrintTo(const TabEditCase& c, std::ostream* os) { *os << c.name; }

class StoredTab : public PanelTest, public ::testing::WithParamInterface<TabEditCase> {};

TEST_P(StoredTab, StaysThroughEditsThatLeaveIt) {
    const TabEditCase& c = GetParam();
    Preset({{u"Text"}});
    ShowEntry(Values({c.stored}));
    EXPECT_EQ(Row(0).TextPara.Box.Text, c.stored) << "shown whole";
    // The edits run in order, each leaving the box with the text paired with it.
    for (const auto& [edit, text] : c.edits) edit(0, text);
    EXPECT_EQ(Row(0).TextPara.Box.Text, c.kept);
    EXPECT_EQ(Menus[0].Parameter[0], c.kept);
    std::u16string program, requestProgram;
    // The address from the panel equals the one built from the entry, tab included.
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), BuildUrlFromMenu(0, u"", requestProgram));
}

// A pasted tab beside the stored one is dropped, so "a\t\tb" keeps one tab. In "a\tx\r\ny\tzb"
// only the stored tab survives, giving "a\txyzb". An undo back to a text with the tab returns the
// tab.
INSTANTIATE_TEST_SUITE_P(
    , StoredTab,
    ::testing::Values(TabEditCase{"LeftAlone", u"a\tb", {}, u"a\tb"},
                      TabEditCase{"TypingAtTheEnd", u"a\tb", {{TypeText, u"a\tbc"}}, u"a\tbc"},
                      TabEditCase{"TypingAtTheStart", u"\ta", {{TypeText, u"x\ta"}}, u"x\ta"},
                      TabEditCase{"TypingBetweenTwoTabs", u"a\tb\tc", {{TypeText, u"a\tbx\tc"}}, u"a\tbx\tc"},
                      TabEditCase{"TheTabTakenAway", u"a\tb", {{TypeText, u"ab"}}, u"ab"},
                      TabEditCase{"ATabPastedBesideIt", u"a\tb", {{TypeText, u"a\t\tb"}}, u"a\tb"},
                      TabEditCase{"LinesPastedAfterIt", u"a\tb", {{TypeText, u"a\tx\r\ny\tzb"}}, u"a\txyzb"},
                      TabEditCase{"APasteOverTheTab", u"a\tb", {{TypeText, u"aXb"}}, u"aXb"},
                      TabEditCase{
                          "TheTabTakenAwayThenUndone", u"a\tb", {{TypeText, u"ab"}, {UndoTyping, u"a\tb"}}, u"a\tb"},
                      TabEditCase{"TheTabTakenAwayAfterTypingThenUndone",
                                  u"a\tb",
                                  {{TypeText, u"a\tbx"}, {TypeText, u"abx"}, {UndoSomeTyping, u"a\tbx"}},
                                  u"a\tbx"}),
    [](const auto& info) { return std::string(info.param.name); });

// A value held by hand in each field the write-back writes, and one user action: only the
// field whose control the user acted on changes, to what that control shows, even when it
// showed that already; every other field stays as the entry held it. The panel builds the
// address a request builds from what the entry then holds.
struct HandEditCase {
    const char* name;
    void (*hold)(MenuEntry&);         // the value held by hand
    void (*act)();                    // what the user does
    void (*stored)(MenuEntry&);       // what the action changes in the entry
    // With the default empty text, find always returns 0, so a case without a sends text passes
    // that check trivially.
    std::u16string_view sends = u"";  // what the request's address holds then
};
void PrintTo(const HandEditCase& c, std::ostream* os) { *os << c.name; }

class HandEditedEntry : public PanelTest, public ::testing::WithParamInterface<HandEditCase> {
protected:
    // 0 a text (the default insert row), 1 a list, 2 a number, 3 an option, 4 a fixed
    // value, 5 a separator, 6 a text; the entry holds tidy values in them.
    static MenuEntry TidyEntry() {
        // The rows are a text, a list, a number, an option, a fixed value, a separator and another
        // text. The default insert row is 0, 0x33 bits are offered and 0x11 is pressed.
        Preset({{u"Text"},
                {u"Combo", u"0", u"", true, false, kTwoChoices},
                {u"Numeric", u"20", u"10~50"},
                {u"Option", u"o=1"},
                {u"Fix", u"utf-8"},
                {u"Split"},
                {u"Text"}},
               0, 0x33, 0x11);
        int k = 0;
        // Each row gets its own expression and the separator gets none, so an address shows which
        // row sent what.
        for (auto expression : {u"&t=", u"&l=", u"&n=", u"&o=", u"&ie=", u"", u"&u="})
            CurrentPreset.ParamExpression[k++] = expression;
        // A Firefox path is set so that its button can be enabled and clicked.
        FirefoxExePath = u"/usr/bin/firefox";
        // The list holds position 1, which sends 2. The number 30 lies within 10~50, and the
        // option and fixed values match the preset's.
        MenuEntry entry = Values({u"a", u"1", u"30", u"o=1", u"utf-8", u"", u"b"}, 0);
        // The separator is unused, as a tidy entry holds it.
        entry.FlagUse[5] = false;
        entry.Context = 0x11;
        return entry;
    }
};

// This is the common action: typing writes the whole panel back while only row 6's value changes.
void TypeInTheLastRow() { TypeText(6, u"bc"); }
void TypedInTheLastRow(MenuEntry& e) { e.Parameter[6] = u"bc"; }
// The search text goes into the last row, which is not used (a hand edit): the text goes
// nowhere, and the default row 0 sends its own value.
void InsertOnAnUnusedRow(MenuEntry& e) {
    // The search text goes to row 6 while that row is unticked.
    e.InsertPosition = 6;
    e.FlagUse[6] = false;
}

TEST_P(HandEditedEntry, ChangesOnlyWhatTheUserActedOn) {
    const HandEditCase& c = GetParam();
    MenuEntry entry = TidyEntry();
    c.hold(entry);
    // Copied rather than referenced, so `held` keeps the shown entry after the action changes
    // Menus.
    const MenuEntry held = ShowEntry(entry);
    c.act();
    MenuEntry expected = held;
    // The expected entry is the held one with only the action's change applied.
    c.stored(expected);
    EXPECT_EQ(Menus[0], expected);
    std::u16string panelProgram, requestProgram;
    const std::u16string address = BuildUrlFromMenu(0, u"", requestProgram);
    EXPECT_EQ(FormMain::BuildUrlFromPanel(panelProgram), address);
    // Both builders must also produce the same program text.
    EXPECT_EQ(panelProgram, requestProgram);
    // The address is printed as UTF-8 when the check fails.
    EXPECT_NE(address.find(c.sends), std::u16string::npos) << ToUtf8(address);
}

// Open mode 2 matches no button, and clicking new window stores NewWindow. ClickInsertOption(7)
// with seven rows is insert nowhere, so -1 is stored. The hidden bit 0x04 survives a click that
// clears 0x10. With empty search text, the insert row sends nothing, so the list comes first and
// sends "?l=1" for position 0. A number typed or stepped is stored clamped into 10~50.
INSTANTIATE_TEST_SUITE_P(
    , HandEditedEntry,
    ::testing::Values(
        HandEditCase{"OpenModeNoButtonStandsFor", [](MenuEntry& e) { e.OpenMode = 2; }, TypeInTheLastRow,
                     TypedInTheLastRow},
        HandEditCase{"OpenModeNoButtonStandsForChosenAsShown", [](MenuEntry& e) { e.OpenMode = 2; },
                     [] { ClickContextButton(u"開く：新しいウィンドウ"); },
                     [](MenuEntry& e) { e.OpenMode = OpenMode::NewWindow; }},
        HandEditCase{"OpenModeWithAnotherStyle", [](MenuEntry& e) { e.Style = u"EXE"; }, TypeInTheLastRow,
                     TypedInTheLastRow},
        HandEditCase{"OpenModeWithAnotherStyleChosen", [](MenuEntry& e) { e.Style = u"EXE"; },
                     [] { ClickContextButton(u"開く：FireFox"); },
                     [](MenuEntry& e) { e.OpenMode = OpenMode::Firefox; }},
        HandEditCase{"InsertPositionPastTheRows", [](MenuEntry& e) { e.InsertPosition = 7; }, TypeInTheLastRow,
                     TypedInTheLastRow},
        HandEditCase{"InsertPositionOnARowWithoutOption", [](MenuEntry& e) { e.InsertPosition = 1; }, TypeInTheLastRow,
                     TypedInTheLastRow},
        HandEditCase{"InsertPositionPastTheRowsChosenAsShown", [](MenuEntry& e) { e.InsertPosition = 7; },
                     [] { ClickInsertOption(7); }, [](MenuEntry& e) { e.InsertPosition = -1; }},
        HandEditCase{"ContextBitOfAHiddenButton", [](MenuEntry& e) { e.Context = 0x14; }, TypeInTheLastRow,
                     TypedInTheLastRow},
        HandEditCase{"ContextBitOfAHiddenButtonBesideOneClicked", [](MenuEntry& e) { e.Context = 0x14; },
                     [] { ClickContextButton(u"テキスト"); }, [](MenuEntry& e) { e.Context = 0x04; }},
        HandEditCase{"OptionRowsValue", [](MenuEntry& e) { e.Parameter[3] = u"custom"; }, TypeInTheLastRow,
                     TypedInTheLastRow, u"&o=o=1"},
        HandEditCase{"FixedRowsValue", [](MenuEntry& e) { e.Parameter[4] = u"gbk"; }, TypeInTheLastRow,
                     TypedInTheLastRow, u"&ie=utf-8"},
        HandEditCase{"FixedRowsUse", [](MenuEntry& e) { e.FlagUse[4] = false; }, TypeInTheLastRow, TypedInTheLastRow},
        HandEditCase{"SeparatorsUse", [](MenuEntry& e) { e.FlagUse[5] = true; }, TypeInTheLastRow, TypedInTheLastRow},
        HandEditCase{"SlotsPastTheRows",
                     [](MenuEntry& e) {
                         // Slots 7 and 20 lie past the seven rows, so no control reads or writes
                         // them.
                         e.Parameter[7] = u"p7";
                         e.Parameter[20] = u"p20";
                         e.FlagUse[20] = true;
                     },
                     TypeInTheLastRow, TypedInTheLastRow},
        HandEditCase{"UseBoxClickedTwice", [](MenuEntry&) {}, [] { ClickUseBox(6), ClickUseBox(6); },
                     [](MenuEntry&) {}},
        HandEditCase{"ListNotANumber", [](MenuEntry& e) { e.Parameter[1] = u"abc"; }, TypeInTheLastRow,
                     TypedInTheLastRow},
        HandEditCase{"ListNotANumberChosenAsShown", [](MenuEntry& e) { e.Parameter[1] = u"abc"; },
                     [] { ChooseListItem(1, 0); }, [](MenuEntry& e) { e.Parameter[1] = u"0"; }, u"?l=1"},
        HandEditCase{"ListEmptyChosenAsShown", [](MenuEntry& e) { e.Parameter[1] = u""; }, [] { ChooseListItem(1, 0); },
                     [](MenuEntry& e) { e.Parameter[1] = u"0"; }, u"?l=1"},
        HandEditCase{"ListNotANumberChosenAwayAndBack", [](MenuEntry& e) { e.Parameter[1] = u"abc"; },
                     [] { ChooseListItem(1, 1), ChooseListItem(1, 0); }, [](MenuEntry& e) { e.Parameter[1] = u"0"; },
                     u"?l=1"},
        HandEditCase{"NumberNotANumberTypedAsShown", [](MenuEntry& e) { e.Parameter[2] = u"x"; },
                     [] { TypeText(2, u"2"), TypeText(2, u"20"); }, [](MenuEntry& e) { e.Parameter[2] = u"20"; },
                     u"&n=20"},
        HandEditCase{"NumberAboveTheRangeTypedAsShown", [](MenuEntry& e) { e.Parameter[2] = u"99"; },
                     [] { TypeText(2, u"50"); }, [](MenuEntry& e) { e.Parameter[2] = u"50"; }, u"&n=50"},
        HandEditCase{"NumberAboveTheRangeSteppedUpAtTheTop", [](MenuEntry& e) { e.Parameter[2] = u"99"; },
                     [] { StepUpDown(2, 1); }, [](MenuEntry& e) { e.Parameter[2] = u"50"; }, u"&n=50"},
        HandEditCase{"NumberTypingUndone", [](MenuEntry& e) { e.Parameter[2] = u"x"; },
                     [] { TypeText(2, u"3"), UndoTyping(2, u"20"); }, [](MenuEntry&) {}, u"&n=x"},
        HandEditCase{"NumberUndoneToWhatEditingEndedWith", [](MenuEntry& e) { e.Parameter[2] = u"99"; },
                     [] {
                         // The entry takes the clamped 50 at once, while the box keeps 70.
                         TypeText(2, u"70");
                         TextPara_EditingFinished(2);  // the box shows the 50 the entry holds
                         // The entry now holds 10, the low bound for 5.
                         TypeText(2, u"5");
                         // The undo returns the entry to 50, the value editing ended with, not the
                         // 99 that was held.
                         UndoTyping(2, u"50");
                     },
                     [](MenuEntry& e) { e.Parameter[2] = u"50"; }, u"&n=50"},
        HandEditCase{"NumberSteppedAtTheTopThenTypingUndone", [](MenuEntry& e) { e.Parameter[2] = u"99"; },
                     [] { StepUpDown(2, 1), TypeText(2, u"5"), UndoTyping(2, u"50"); },
                     [](MenuEntry& e) { e.Parameter[2] = u"50"; }, u"&n=50"},
        HandEditCase{"TextTypedBackToWhatItShowed", [](MenuEntry& e) { e.Parameter[6] = u"a\tb"; },
                     [] { TypeText(6, u"a\tbc"), TypeText(6, u"a\tb"); }, [](MenuEntry&) {}, u"&u=a\tb"},
        HandEditCase{"TextTypingUndone", [](MenuEntry& e) { e.Parameter[6] = u"a\tb"; },
                     [] { TypeText(6, u"a\tbc"), UndoTyping(6, u"a\tb"); }, [](MenuEntry&) {}, u"&u=a\tb"},
        HandEditCase{"InsertPositionOnAnUnusedRowBesideTyping", InsertOnAnUnusedRow, [] { TypeText(0, u"ab"); },
                     [](MenuEntry& e) { e.Parameter[0] = u"ab"; }, u"?t=ab"},
        HandEditCase{"InsertPositionOnAnUnusedRowBesideAContextButtonClickedTwice", InsertOnAnUnusedRow,
                     [] { ClickContextButton(u"画像"), ClickContextButton(u"画像"); }, [](MenuEntry&) {}, u"?t=a"},
        HandEditCase{"InsertPositionOnAnUnusedRowBesideAnotherRowsUseBox", InsertOnAnUnusedRow, [] { ClickUseBox(2); },
                     [](MenuEntry& e) { e.FlagUse[2] = false; }, u"?t=a"},
        HandEditCase{"InsertPositionOnAnUnusedRowWhoseUseBoxIsTicked", InsertOnAnUnusedRow, [] { ClickUseBox(6); },
                     [](MenuEntry& e) { e.FlagUse[6] = true; }, u"?t=a"},
        HandEditCase{"InsertPositionOnAnUnusedDefaultRowBesideTyping", [](MenuEntry& e) { e.FlagUse[0] = false; },
                     TypeInTheLastRow, TypedInTheLastRow, u"?l=2"},
        HandEditCase{"InsertPositionOnAnUnusedRowChosenElsewhere", InsertOnAnUnusedRow, [] { ClickInsertOption(7); },
                     [](MenuEntry& e) { e.InsertPosition = -1; }, u"?t=a"},
        HandEditCase{"InsertPositionsRowUnticked", [](MenuEntry& e) { e.InsertPosition = 6; }, [] { ClickUseBox(6); },
                     [](MenuEntry& e) {
                         // The click unticks row 6, which the tidy entry held used.
                         e.FlagUse[6] = false;
                         e.InsertPosition = 0;  // the preset's default row, which is used
                     },
                     u"??l=2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing into a number's box: the entry holds the clamped number at once, the box keeps
// what is typed until editing ends.
struct TypingCase {
    const char* name;
    std::vector<std::u16string_view> keystrokes;  // the box's text after each
    std::u16string_view whileTyping;              // the entry's value before editing ends
    std::u16string_view finished;                 // the box and the entry after editing ends
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class NumericTyping : public PanelTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumericTyping, ClampsTheEntryAtOnceAndTheBoxWhenEditingEnds) {
    const TypingCase& c = GetParam();
    Preset({{u"Numeric", u"30", u"10~50"}});
    // The entry starts at 30, inside the range 10~50.
    ShowEntry(Values({u"30"}));
    std::u16string last;
    for (auto text : c.keystrokes) {
        // Each keystroke is given as the box's whole text after it.
        TypeText(0, std::u16string(text));
        last = text;
    }
    EXPECT_EQ(Row(0).TextPara.Box.Text, last) << "the box keeps what is typed";
    EXPECT_EQ(Menus[0].Parameter[0], c.whileTyping);
    // When editing ends, the box also takes the clamped value.
    TextPara_EditingFinished(0);
    EXPECT_EQ(Row(0).TextPara.Box.Text, c.finished);
    EXPECT_EQ(Menus[0].Parameter[0], c.finished);
}

// Typing "" and then "2" would clamp to 10 along the way, and the final "25" is stored as it is.
// "12.5" rounds half to even, giving 12.
INSTANTIATE_TEST_SUITE_P(, NumericTyping,
                         ::testing::Values(TypingCase{"TwentyFiveCanBeTyped", {u"", u"2", u"25"}, u"25", u"25"},
                                           TypingCase{"BelowTheRange", {u"2"}, u"10", u"10"},
                                           TypingCase{"NotANumber", {u"abc"}, u"10", u"10"},
                                           TypingCase{"AboveTheRange", {u"99"}, u"50", u"50"},
                                           TypingCase{"HalfToEven", {u"12.5"}, u"12", u"12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, UpDownStepsWithinTheBoundsAndTheBoxFollows) {
    Preset({{u"Numeric", u"49", u"10~50"}});
    ShowEntry(Values({u"49"}));
    // 49 + 1 = 50, and the second step stays at the top bound 50.
    StepUpDown(0, 1);
    StepUpDown(0, 1);
    EXPECT_EQ(Row(0).TextPara.Box.Text, u"50");
    EXPECT_EQ(Menus[0].Parameter[0], u"50");
}

TEST_F(PanelTest, PastedTabsAndLineBreaksNeverReachTheEntry) {
    Preset({{u"Text"}});
    ShowEntry(Values({u""}));
    // The tab, CR and LF of a paste are removed, so "a\tb\r\nc" becomes "abc" in the box and in
    // the entry.
    TypeText(0, u"a\tb\r\nc");
    EXPECT_EQ(Row(0).TextPara.Box.Text, u"abc");
    EXPECT_EQ(Menus[0].Parameter[0], u"abc");
}

TEST_F(PanelTest, FocusSelectsTheWholeText) {
    Preset({{u"Text", u"四文字だ"}});
    FormMain::BuildParameterPanel();
    TextPara_GotFocus(0);
    // SelLength counts UTF-16 units, and each of the four characters is one unit, giving 4.
    EXPECT_EQ(Row(0).TextPara.Box.SelStart, 0);
    EXPECT_EQ(Row(0).TextPara.Box.SelLength, 4);
}

TEST_F(PanelTest, EditsGoToTheShownEntryNotToANodeSelectedByARightClick) {
    Preset({{u"Text"}});
    ShowEntry(Values({u"a"}));
    MenuEntry other = Values({u"other"});
    other.Key = u"Context_0001";
    TreeNode* node = AddNode(u"Context_0001", u"別");
    // The new node's slot is the last one in Menus, and it gets the other entry.
    Menus.back() = other;
    Tree().SetSelectedItem(node);  // the right click selects without showing
    // Typing goes to the entry named by ShownKey, not to the node now selected.
    TypeText(0, u"typed");
    EXPECT_EQ(Menus[0].Parameter[0], u"typed");
    EXPECT_EQ(Menus[1].Parameter[0], u"other");
}

TEST_F(PanelTest, APresetFromThePresetTreeIsWrittenNowhere) {
    Preset({{u"Text"}});
    ShowEntry(Values({u"a"}));
    // Selecting a preset node and raising the preset-tree flag makes the panel show a preset
    // rather than a menu entry.
    TreeNode* preset = FormMain::TreeProj().Add(nullptr, TreeRelation::Last, u"File_1", u"検索");
    FormMain::TreeProj().SetSelectedItem(preset);
    FormMain::BuildParameterPanel();
    // The flag is set after the build, so edits made while it is up are the ones under test.
    FormMain::PresetTreeActive = true;
    TypeText(0, u"typed");
    ClickUseBox(0);
    // Neither the typing nor the use-box click reaches Menus[0].
    EXPECT_EQ(Menus[0].Parameter[0], u"a");
    EXPECT_FALSE(Row(0).LabelMain.Enabled) << "only the labels follow the use box";
}

TEST_F(PanelTest, FileChooserStartsFromTheRowAndWritesTheChosenPath) {
    // A File row's range is the filter passed to the chooser.
    Preset({{u"File", u"", u"ファイル|*.*"}});
    ShowEntry(Values({u"/tmp/old"}));
    auto& host = test::Hosts();
    // One answer is queued, and the first click takes it.
    host.fileAnswers.push_back(u"/tmp/new file");
    CommandPara_Click(0);
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].filter, u"ファイル|*.*");
    EXPECT_EQ(host.fileRequests[0].fileName, u"/tmp/old");
    EXPECT_EQ(host.fileRequests[0].initialFolder, GetSpecialFolderPath(38));
    // The chosen path is stored with its blank as it is.
    EXPECT_EQ(Menus[0].Parameter[0], u"/tmp/new file");
    CommandPara_Click(0);  // cancelled
    EXPECT_EQ(Menus[0].Parameter[0], u"/tmp/new file");
}

TEST_F(PanelTest, ScrollMovesTheRowsAndAHiddenBarGoesBackToTheTop) {
    // These are the bar's step sizes before any panel is shown.
    EXPECT_EQ(Panel().VScroll.SmallChange, 8);
    EXPECT_EQ(Panel().VScroll.LargeChange, 64);
    SetPanelScroll(true, 200);
    // Moving the bar to 64 shifts the rows up to -64.
    VScroll_Change(64);
    EXPECT_EQ(Panel().DrawTop, -64);
    // Hiding the bar returns both its value and the rows to the top.
    SetPanelScroll(false, 0);
    EXPECT_EQ(Panel().VScroll.Value, 0);
    EXPECT_EQ(Panel().DrawTop, 0);
    SetPanelScroll(true, 40);
    EXPECT_EQ(Panel().VScroll.Value, 0) << "a later, shorter panel starts at the top";
}

TEST_F(PanelTest, BatchGroupShowsItsContextsAndWritesOnlyThem) {
    TreeNode* group = AddNode(u"Batch_0000", u"グループ");
    Menus[0].Context = 0x21;
    // The group's parameter and use must come through the show and the click untouched.
    Menus[0].Parameter[0] = u"0001";
    Menus[0].FlagUse[0] = true;
    const MenuEntry before = Menus[0];
    FormMain::ShowMenuNode(group);
    EXPECT_EQ(Panel().LabelGroupTitle.Caption, u"配下のコマンドを纏めて実行するバッチグループです。");
    EXPECT_TRUE(Panel().TBarCtxtVisible);
    for (auto key : {u"通常", u"画像", u"テキスト", u"リンク"}) EXPECT_TRUE(Panel().Button(key).Enabled);
    EXPECT_FALSE(Panel().Button(u"謎").Enabled);
    // 0x21 includes 0x20, so that bit's button shows pressed.
    EXPECT_TRUE(Panel().Button(u"リンク").Pressed);
    for (const auto& button : FormMain::kOpenWithButtons) EXPECT_FALSE(Panel().Button(button.key).Enabled);
    EXPECT_TRUE(Panel().BrowseEnabled[0]);
    EXPECT_FALSE(Panel().BrowseEnabled[1]);
    EXPECT_TRUE(Panel().CommandRemoveEnabled);
    // 0x21 | 0x02 = 0x23, and nothing else in the entry changes.
    ClickContextButton(u"画像");
    MenuEntry expected = before;
    expected.Context = 0x23;
    EXPECT_EQ(Menus[0], expected);
}

TEST_F(PanelTest, RootAndOtherProgramsEntriesShowNoRows) {
    TreeNode* other = AddNode(u"Other_0000", u"他");
    FormMain::ShowMenuNode(other);
    EXPECT_EQ(Panel().LabelGroupTitle.Caption, u"他のソフトで追加された右クリックメニューです。");
    EXPECT_FALSE(Panel().TBarCtxtVisible);
    EXPECT_FALSE(Panel().CommandRemoveEnabled);
    // No key is shown for an entry of another program.
    EXPECT_TRUE(Panel().ShownKey.empty());
    // The root shows an empty caption and no rows.
    FormMain::ShowMenuNode(Node(u"Root"));
    EXPECT_EQ(Panel().LabelGroupTitle.Caption, u"");
    EXPECT_TRUE(Panel().Rows.empty());
}

TEST_F(PanelTest, ThePanelModelIsWhatTheAddressBuilderReads) {
    // The default insert row is 0, and the masked row carries a value.
    Preset({{u"Text"}, {u"MaskedText"}, {u"Numeric", u"5", u"0~9"}}, 0);
    CurrentPreset.ParamExpression[0] = u"&q=";
    CurrentPreset.ParamExpression[1] = u"&pw=";
    CurrentPreset.ParamExpression[2] = u"&n=";
    ShowEntry(Values({u"", u"secret", u"7"}, 0));
    // The search text goes into the insert row 0, whose own value is empty.
    FormMain::ComboSearch().Text = u"abc";
    std::u16string program;
    // The masked row's "&pw=" is absent. The insert row sends "abc" with its "&" turned into "?",
    // and the number row sends 7.
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), u"http://s.example/??q=abc&n=7");
    // Building from the panel also sets the debug window's address box.
    EXPECT_EQ(FormDebug::TextUrl().Text, u"http://s.example/??q=abc&n=7");
}

TEST_F(PanelTest, BrowseBuildsTheAddressARequestBuildsForTheSameEntryAndText) {
    Preset({{u"Text"},
            {u"Combo", u"0", u"", true, false, kTwoChoices},
            {u"Numeric", u"1", u"0~99"},
            {u"File"},
            {u"Option", u"o=1"},
            {u"Fix", u"f=2"},
            {u"Text", u"", u"", false},
            {u"FileExe"}},
           0);
    // With UTF-8 encoding, the search text is percent-encoded by its UTF-8 bytes, with the blank
    // sent as "+".
    CurrentPreset.ParamEncoding = UrlEncodingCode::Utf8;
    IeExePath = FirefoxExePath = u"/usr/bin/browser";
    // Row 6 is unused, so "unused" is left out. The FileExe row goes to the program text, not the
    // address.
    MenuEntry entry = Values({u"", u"1", u"42", u"/tmp/a", u"o=1", u"f=2", u"unused", u"/usr/bin/tool"}, 0);
    entry.FlagUse[6] = false;
    entry.OpenMode = OpenMode::Firefox;
    entry.Style = u"EXE";
    ShowEntry(entry);
    // The number's box and the entry hold a bare "4" for now, before "42" is typed.
    TypeText(2, u"4");  // still typing: the number's box holds a bare "4" for now
    TypeText(2, u"42");
    const std::u16string text = u"日本 語";
    FormMain::ComboSearch().Text = text;
    std::u16string panelProgram, requestProgram;
    const std::u16string fromPanel = FormMain::BuildUrlFromPanel(panelProgram);
    EXPECT_EQ(fromPanel, BuildUrlFromMenu(0, text, requestProgram));
    // Rows appear in order: the search text, list position 1 as 2, the number 42, the file path,
    // then the option and fixed values.
    EXPECT_EQ(fromPanel, u"http://s.example/??p=%E6%97%A5%E6%9C%AC+%E8%AA%9E&p=2&p=42&p=/tmp/a&p=o=1&p=f=2");
    EXPECT_EQ(panelProgram, requestProgram);
    EXPECT_FALSE(panelProgram.empty());

    // The range is 0~99.
    TypeText(2, u"100");  // the box keeps "100" until editing ends; both read the entry's 99
    EXPECT_EQ(FormMain::BuildUrlFromPanel(panelProgram), BuildUrlFromMenu(0, text, requestProgram));
}

TEST_F(PanelTest, ValueControlsTakeTheirWidthsFromDraw) {
    Preset({{u"Combo"}, {u"Option"}, {u"Numeric", u"1", u"0~9"}, {u"File"}, {u"Split"}});
    FormMain::BuildParameterPanel();
    // The rows are laid out for a draw area 400 wide.
    LayOutPanelRows(400);
    // A list and a value label end 2 short of the width, at 398.
    EXPECT_EQ(Row(0).ComboPara.Left + Row(0).ComboPara.Width, 398);
    EXPECT_EQ(Row(1).LabelPara.Left + Row(1).LabelPara.Width, 398);
    // The number's box stops at 379, where the up-down starts.
    EXPECT_EQ(Row(2).TextPara.Left + Row(2).TextPara.Width, 379);
    EXPECT_EQ(Row(2).UpDownPara.Left, 379);
    // The file row's box leaves the same room for its command button.
    EXPECT_EQ(Row(3).TextPara.Left + Row(3).TextPara.Width, 379);
    EXPECT_EQ(Row(4).LinePara.X2, 398);
    LayOutPanelRows(100);
    // 100 is too narrow to lay out, so the list keeps its width of 206.
    EXPECT_EQ(Row(0).ComboPara.Width, 398 - 192) << "a width below nothing leaves it as it was";
}

TEST_F(PanelTest, AnEditReachesTheMenuFileWhenTheWindowClosesWithYes) {
    // The menu file is written into a temporary data folder.
    test::TempDir dir;
    // In launcher mode, the file read below is MenuLauncher.INI.
    LauncherMode = true;
    DataFolder = folders::FromPath(dir.path());
    Preset({{u"Text"}});
    ShowEntry(Values({u"a"}));
    TypeText(0, u"typed");
    // Yes is the answer to the prompt shown on close.
    test::Prompts().SetNextAnswer(MsgResult::Yes);
    // QueryUnload ends the program by throwing app::ProgramEnded. EXPECT_THROW catches it, so the
    // test goes on to read the file.
    EXPECT_THROW(QueryUnload(false), app::ProgramEnded);
    const std::string file = test::ReadBytes(dir.path() / "MenuLauncher.INI");
    EXPECT_NE(file.find("typed"), std::string::npos) << file;
    // Settings state is reset so that the temporary data folder does not carry into later tests.
    ResetSettingsState();
}

}  // namespace
}  // namespace kb
