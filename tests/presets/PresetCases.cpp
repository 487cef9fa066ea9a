/*
 * Defines the shared, row-driven test bodies declared in PresetCases.h. They check a preset's
 * sheet cells, what LoadPreset puts into CurrentPreset, the entry NewEntryFromPreset makes in
 * editor and launcher mode, and the address built from either the parameter panel or an edited
 * entry. The tests read and write globals: CurrentPreset, LauncherMode, the form's parameter panel
 * and program state. So each fixture's TearDown undoes what its tests touch, then calls
 * PresetTest::TearDown to reset the current preset.
 */
#include "tests/presets/PresetCases.h"

#include <algorithm>

#include "catalogue/Presets.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/UrlProcess.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

// gtest calls these to print a row; printing only its name keeps failure messages and test lists
// readable instead of dumping the row's vectors and strings.
void PrintTo(const LoadedPreset& c, std::ostream* os) { *os << c.name; }
void PrintTo(const NewEntryCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const SheetCellsCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PresetSheetCells, HoldTheirValues) {
    const SheetCellsCase& c = GetParam();
    // notFound starts true, so unless GetPresetSheet sets it to false the ASSERT below stops the
    // test.
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(c.group, c.title, notFound);
    ASSERT_FALSE(notFound);
    for (const SheetCell& cell : c.cells) {
        // Bounds are asserted before indexing so that a bad row stops the test rather than reading
        // past the grid; note that the grid is indexed column first, then row.
        ASSERT_LT(cell.column, sheet.Columns());
        ASSERT_LT(cell.row, sheet.Rows());
        EXPECT_EQ(sheet(cell.column, cell.row), cell.value) << "r" << cell.row << " c" << cell.column;
    }
}

TEST_P(PresetLoads, AsItsSheetSays) {
    const LoadedPreset& c = GetParam();
    bool notFound = true;
    StringGrid sheet = GetPresetSheet(c.group, c.title, notFound);
    ASSERT_FALSE(notFound);
    EXPECT_EQ(sheet.Rows(), c.lines);
    EXPECT_EQ(sheet.Columns(), c.width);

    // Sets a stale encoding first, so for any row whose encoding differs from it, the check on
    // ParamEncoding fails if LoadPreset leaves the field untouched.
    CurrentPreset.ParamEncoding = UrlEncodingCode::EucAucFan;  // whatever the preset before left
    ASSERT_TRUE(LoadPreset(c.group, c.title));
    // PresetGroup comes from the sheet (r0 c1), which may differ from the catalogue key's group
    // used to load it.
    EXPECT_EQ(CurrentPreset.PresetGroup, c.sheetGroup);
    EXPECT_EQ(CurrentPreset.PresetTitle, c.title);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetVersion, c.version);
    EXPECT_FLOAT_EQ(CurrentPreset.PresetSubVersion, 0.0f);
    EXPECT_EQ(CurrentPreset.SiteTopUrl, c.top);
    EXPECT_EQ(CurrentPreset.SiteSettingsUrl, c.settings);
    EXPECT_EQ(CurrentPreset.SiteGuideUrl, c.guide);
    EXPECT_EQ(CurrentPreset.UrlHeader, c.header);
    // Every row checked here expects no URL footer and no redirect, so these are fixed rather than
    // taken from the row.
    EXPECT_EQ(CurrentPreset.UrlFooter, u"");
    EXPECT_EQ(CurrentPreset.RedirectHeader, u"");
    EXPECT_EQ(CurrentPreset.RedirectFooter, u"");
    EXPECT_EQ(CurrentPreset.ParamEncoding, c.encoding);
    EXPECT_EQ(CurrentPreset.RedirectEncoding, UrlEncodingCode::NoEncode);
    EXPECT_EQ(CurrentPreset.StandardMenuText, c.menuText);
    EXPECT_EQ(CurrentPreset.DefaultContext, c.defaultContext);
    EXPECT_EQ(CurrentPreset.OfferedContext, c.offeredContext);
    EXPECT_EQ(CurrentPreset.ContextPrecedence, c.precedence);
    EXPECT_EQ(CurrentPreset.DefaultInsertPosition, c.insertPosition);
    EXPECT_TRUE(IsUrlPreset());

    // The per-parameter vectors must line up with ParamName before they are indexed by k; ASSERT
    // stops the test before an out-of-range read.
    ASSERT_EQ(CurrentPreset.ParamName.Count(), static_cast<int32_t>(c.names.size()));
    ASSERT_EQ(c.kinds.size(), c.names.size());
    ASSERT_EQ(c.choices.size(), c.names.size());
    int32_t choices = 0;
    for (int k = 0; k < CurrentPreset.ParamName.Count(); ++k) {
        EXPECT_EQ(CurrentPreset.ParamName[k], c.names[k]) << "parameter " << k;
        EXPECT_EQ(CurrentPreset.ParamAttribute[k], c.kinds[k]) << "parameter " << k;
        EXPECT_EQ(CurrentPreset.ParamChoiceStart[k], c.choices[k].first) << "parameter " << k;
        EXPECT_EQ(CurrentPreset.ParamChoiceCount[k], c.choices[k].second) << "parameter " << k;
        choices += CurrentPreset.ParamChoiceCount[k];
    }
    // When no parameter has choices, the choice list's count is not compared. Otherwise it must
    // equal the sum of the counts, e.g. counts 0, 2, 3, 6 give 11.
    EXPECT_EQ(choices == 0 ? 0 : CurrentPreset.ParamChoice.Count(), choices);
}

void PresetNewEntry::TearDown() {
    // LauncherMode is global and the test flips it; restoring false keeps later tests in editor
    // mode.
    LauncherMode = false;
    PresetTest::TearDown();
}

TEST_P(PresetNewEntry, TakesTheSheetsDefaults) {
    const NewEntryCase& c = GetParam();
    // Each row runs in both modes; only OpenMode is expected to change between them.
    for (bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher mode" : "editor");
        LauncherMode = launcher;
        MenuEntry entry = NewEntryFromPreset(c.group, c.title);
        EXPECT_EQ(entry.Text, c.text);
        EXPECT_EQ(entry.Group, c.group);
        EXPECT_EQ(entry.Title, c.title);
        for (size_t k = 0; k < c.parameters.size(); ++k) {
            EXPECT_EQ(entry.Parameter[k], c.parameters[k]) << "parameter " << k;
            // A parameter listed in c.unused must have FlagUse false, and every other parameter of
            // the row must have it true.
            const bool unused = std::find(c.unused.begin(), c.unused.end(), static_cast<int>(k)) != c.unused.end();
            EXPECT_EQ(entry.FlagUse[k], !unused) << "parameter " << k;
        }
        // The slot just past the row's parameters must be empty and off, which catches an entry
        // that gained an extra parameter.
        EXPECT_EQ(entry.Parameter[c.parameters.size()], u"") << "no parameter beyond the sheet's";
        EXPECT_FALSE(entry.FlagUse[c.parameters.size()]);
        EXPECT_EQ(entry.InsertPosition, c.insertPosition);
        EXPECT_EQ(entry.Context, c.context);
        EXPECT_EQ(entry.OpenMode, launcher ? c.launcherOpenMode : OpenMode::NewWindow);
        EXPECT_EQ(entry.Style, u"URL");
    }
}

namespace {

// The panel as BuildParameterPanel leaves it for the current preset.
class FreshPanel : public FormMain::ParameterPanelView {
public:
    // Keeps the last address the form shows, so it can be compared with the one BuildUrlFromPanel
    // returns.
    std::u16string shown;
    int CheckValue(int) const override { return 1; }
    bool InsertSelected(int k) const override { return k == CurrentPreset.DefaultInsertPosition; }
    std::u16string Text(int) const override { return u""; }
    // A list's selection is its parameter's default read as a number; a missing default, or one
    // that is not a number, gives -1.
    int ComboIndex(int k) const override {
        auto number =
            k < CurrentPreset.ParamDefault.Count() ? NumberFromText(CurrentPreset.ParamDefault[k]) : std::nullopt;
        return number ? static_cast<int>(*number) : -1;
    }
    bool ButtonPressed(std::u16string_view) const override { return false; }
    void ShowAddress(const std::u16string& text) override { shown = text; }
};

}  // namespace

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

void PresetPanelAddress::TearDown() {
    // The FreshPanel lives on the test's stack, so it is unhooked here before it goes out of
    // scope, and the window state is then reset.
    FormMain::SetParameterPanel(nullptr);
    FormMain::ResetWindowState();
    PresetTest::TearDown();
}

TEST_P(PresetPanelAddress, IsBuiltFromThePanel) {
    const PanelCase& c = GetParam();
    FreshPanel panel;
    FormMain::SetParameterPanel(&panel);
    LoadPreset(c.group, c.title);
    FormMain::ComboSearch().Text = c.searchText;
    std::u16string program;
    EXPECT_EQ(FormMain::BuildUrlFromPanel(program), c.expected);
    EXPECT_EQ(program, u"");
    EXPECT_EQ(panel.shown, c.expected);
}

void PresetAddress::TearDown() {
    // AddressFor writes globals such as ArgTitle and loads a preset, so program state and then the
    // current preset are reset before the next row.
    ResetProgramState();
    PresetTest::TearDown();
}

TEST_P(PresetAddress, IsBuiltFromTheEntry) {
    const AddressCase& c = GetParam();
    MenuEntry entry = NewEntryFromPreset(c.group, c.title);
    // Values are set by index first, then the listed parameters are ticked; a parameter given a
    // value but not listed keeps its default FlagUse.
    for (const auto& [k, value] : c.parameters) entry.Parameter[k] = value;
    for (int k : c.switchedOn) entry.FlagUse[k] = true;
    EXPECT_EQ(AddressFor(entry, c.page, c.pageTitle), c.expected);
}

}  // namespace kb::test
