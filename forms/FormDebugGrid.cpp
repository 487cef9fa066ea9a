/*
 * Keeps one menu grid model, and a clsGrid pointed at it, in a function-local static state, and
 * fills that grid from menu entries. The fill writes a header row of slot numbers, then one
 * tab-joined row per entry built by MenuGridCells. RefreshMenuGridModel refills only in the
 * developer edition while the developer window is visible; RefreshMenuGrid also asks the host to
 * redraw. Grid row r holds entry r-1, an offset that SelectMenuGridRow and GridMenu_DblClick both
 * depend on. ResetMenuGridState replaces the whole state with a newly constructed one.
 */
#include "forms/FormDebugGrid.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/IeMenu.h"
#include "forms/FormDebug.h"
#include "foundation/ControlState.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/EditorHost.h"

namespace kb::FormDebug {
namespace {

// The grid is held through a pointer, so its address stays the same when a State is moved; the
// helper is given that address in the constructor, after the grid member exists.
struct State {
    std::unique_ptr<GridModel> grid = std::make_unique<GridModel>();
    clsGrid util;
    State() { util.SetObject(grid.get()); }
};

// Built on first use, so the grid exists before any caller reaches it, whatever order other files
// initialise in.
State& Get() {
    static State state;
    return state;
}

constexpr std::u16string_view kSet = u"○";
constexpr std::u16string_view kUnset = u"×";
constexpr std::u16string_view kInsertArrow = u"←";

}  // namespace

GridModel& GridMenu() { return *Get().grid; }

clsGrid& MenuGridUtil() { return Get().util; }

// Bit 0 gives the first mark; for example, context 0x05 has bits 0 and 2 set and gives ○×○××××.
std::u16string ContextMarks(int16_t context) {
    std::u16string marks;
    for (int bit = 0; bit < 7; ++bit) marks += (context & (1 << bit)) ? kSet : kUnset;
    return marks;
}

std::u16string OpenModeMark(int32_t openMode) {
    switch (openMode) {
        case OpenMode::NewWindow: return u"新";
        case OpenMode::SameWindow: return u"自";
        case OpenMode::InternetExplorer: return u"Ｉ";
        case OpenMode::Firefox: return u"Ｆ";
        case OpenMode::Opera: return u"Ｏ";
        case OpenMode::GoogleChrome: return u"Ｇ";
        case OpenMode::Vivaldi: return u"Ｖ";
        default: return u"？";
    }
}

// Nine field cells come first, in the order of kMenuGridFormat, then one cell per parameter slot:
// the slot's use mark, its parameter text, and an arrow when it is the insert position. For
// example, a used slot 2 holding "q" with InsertPosition 2 gives "○q←".
std::vector<std::u16string> MenuGridCells(const MenuEntry& entry, int index) {
    std::vector<std::u16string> cells{NumberToText(index),
                                      entry.Text,
                                      entry.Group,
                                      entry.Title,
                                      TwoDecimalsText(entry.Version),
                                      entry.Key,
                                      ContextMarks(entry.Context),
                                      OpenModeMark(entry.OpenMode),
                                      entry.Style};
    for (int k = 0; k < kParameterSlots; ++k) {
        std::u16string cell(entry.FlagUse[k] ? kSet : kUnset);
        cell += entry.Parameter[k];
        if (k == entry.InsertPosition) cell += kInsertArrow;
        cells.push_back(std::move(cell));
    }
    return cells;
}

// The grid stays hidden while it is rebuilt. The format string gets one extra '|' per slot, which
// adds the slot columns.
void FillMenuGrid(GridModel& grid, const std::vector<MenuEntry>& menus) {
    if (!HasMenus(menus)) {
        grid.SetVisible(false);
        return;
    }
    grid.SetVisible(false);
    grid.ClearTexts();
    std::u16string format(kMenuGridFormat);
    format.append(kParameterSlots, u'|');
    grid.SetFormatString(format);
    grid.SetRows(1);
    // 32 pixels converted to twips; at 15 twips per pixel this is 480.
    const int32_t slotWidth = static_cast<int32_t>(std::lround(32.0 * Screen().TwipsPerPixelX));
    for (int k = 0; k < kParameterSlots; ++k) {
        grid.SetTextMatrix(0, kMenuGridFieldColumns + k, NumberToText(k));
        grid.SetColWidth(kMenuGridFieldColumns + k, slotWidth);
    }
    // Centred header cells; the data cells keep the alignment of the format string.
    for (int c = 0; c < kMenuGridColumns; ++c) grid.SetFixedAlignment(c, GridAlign::CenterCenter);
    // One row per entry, as adding them one by one would give, in one resize.
    grid.SetRows(1 + static_cast<int>(menus.size()));
    for (size_t i = 0; i < menus.size(); ++i) {
        std::u16string row;
        for (const std::u16string& cell : MenuGridCells(menus[i], static_cast<int>(i))) {
            row += cell;
            row += u'\t';
        }
        // Removes the tab left after the last cell; a row always has at least nine cells, so it is
        // never empty here.
        row.pop_back();
        grid.SetRowText(1 + static_cast<int>(i), row);
    }
    grid.SetFixedRows(1);
    grid.SetVisible(true);
}

void RefreshMenuGridModel() {
    if (!IsDeveloperEdition() || !FormDebug::Visible()) return;
    FillMenuGrid(FormDebug::GridMenu(), Menus);
}

void RefreshMenuGrid() {
    RefreshMenuGridModel();
    Host().RefreshMenuGrid();
}

// Row 0 is the header, so entry index maps to row index+1, and an index past the last data row is
// ignored. Column 0 through the last column selects the whole row.
void SelectMenuGridRow(int16_t index) {
    if (!IsDeveloperEdition() || index < 0) return;
    GridModel& grid = FormDebug::GridMenu();
    if (index + 1 >= grid.Rows()) return;
    grid.SetCol(0);
    grid.SetRow(index + 1);
    grid.SetColSel(grid.Cols() - 1);
}

// The current row minus the header gives the entry index, so the header row gives -1 and returns
// nullptr. The entry's Key then finds the node in the menu tree.
TreeNode* GridMenu_DblClick() {
    const int i = FormDebug::GridMenu().Row() - 1;
    if (i < 0 || i >= static_cast<int>(Menus.size())) return nullptr;
    TreeModel& tree = TreeMenu();
    TreeNode* node = tree.Find(Menus[static_cast<size_t>(i)].Key);
    if (node) tree.SetSelectedItem(node);
    return node;
}

void ResetMenuGridState() { Get() = State{}; }

}  // namespace kb::FormDebug
