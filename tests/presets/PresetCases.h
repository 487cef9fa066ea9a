#pragma once
// Checks that every family of built-in presets shares, written once and driven by each
// family's own rows: what a preset's sheet loads as, the entry the editor makes from it,
// and the address a right-click request builds from such an entry. A family's test file
// instantiates the suites below with its rows (INSTANTIATE_TEST_SUITE_P(Family, ...)).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/MenuEntry.h"
#include "engine/Project.h"
#include "tests/presets/PresetTesting.h"

namespace kb::test {

// What LoadPreset makes of a sheet, and the sheet's size.
struct LoadedPreset {
    const char* name;
    std::u16string_view group;  // the catalogue key's group and title
    std::u16string_view title;
    int lines;
    int width;
    std::u16string_view sheetGroup;  // r0 c1, shown in the panel's caption
    float version;
    std::u16string top;
    std::u16string settings;
    std::u16string guide;
    std::u16string header;
    UrlEncodingCode encoding;
    std::u16string_view menuText;
    int32_t defaultContext;
    int32_t offeredContext;
    std::u16string_view precedence;
    std::vector<std::u16string_view> names;  // CurrentPreset.ParamName, one per parameter
    std::vector<std::u16string_view> kinds;  // CurrentPreset.ParamAttribute
    int insertPosition;
    std::vector<std::pair<int, int>>
        choices;  // (CurrentPreset.ParamChoiceStart, CurrentPreset.ParamChoiceCount) per parameter
};
void PrintTo(const LoadedPreset& c, std::ostream* os);

class PresetLoads : public PresetTestWithParam<LoadedPreset> {};

// A new entry made from a preset (its Group, Title and Style "URL" are checked too).
struct NewEntryCase {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    std::u16string_view text;
    std::vector<std::u16string> parameters;  // Parameter(k) of every parameter
    std::vector<int> unused;                 // the parameters whose FlagUse is False
    int insertPosition;
    int16_t context;
    int32_t launcherOpenMode;  // OpenMode in launcher mode; it is 0 outside
};
void PrintTo(const NewEntryCase& c, std::ostream* os);

class PresetNewEntry : public PresetTestWithParam<NewEntryCase> {
protected:
    void TearDown() override;
};

// The address of a new entry once the user has changed some of it.
struct AddressCase {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    std::u16string_view page;
    std::u16string expected;
    std::vector<std::pair<int, std::u16string>> parameters = {};  // Parameter(k) set by the user
    std::vector<int> switchedOn = {};                             // FlagUse(k) ticked by the user
    std::u16string_view pageTitle = u"";
};
void PrintTo(const AddressCase& c, std::ostream* os);

class PresetAddress : public PresetTestWithParam<AddressCase> {
protected:
    void TearDown() override;
};

// The address the editor builds for a preset just shown in the panel (every row ticked,
// every list on its default row, the text boxes empty, the insert option on the
// preset's insert parameter), with `searchText` in the search box.
struct PanelCase {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    std::u16string_view searchText;
    std::u16string expected;
};
void PrintTo(const PanelCase& c, std::ostream* os);

class PresetPanelAddress : public PresetTestWithParam<PanelCase> {
protected:
    void TearDown() override;
};

// Cells of a preset's sheet as GetPresetSheet gives them: the telling rows of long lists,
// and cells the loader does not read.
struct SheetCell {
    int column;
    int row;
    std::u16string value;
};
struct SheetCellsCase {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    std::vector<SheetCell> cells;
};
void PrintTo(const SheetCellsCase& c, std::ostream* os);

class PresetSheetCells : public ::testing::TestWithParam<SheetCellsCase> {};

}  // namespace kb::test
