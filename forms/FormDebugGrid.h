#pragma once
// The developer window's menu grid: one row per entry of Menus with every field of it,
// kept without a window. The editor's table view shows FormDebug::GridMenu().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MenuEntry.h"
#include "foundation/GridModel.h"
#include "foundation/TreeModel.h"
#include "foundation/clsGrid.h"

namespace kb::FormDebug {

// The grid behind the window's GridMenu.
GridModel& GridMenu();

// The grid object bound to the menu grid.
clsGrid& MenuGridUtil();

// The grid's columns: number, text, group, title, version, node key, contexts, open mode
// and style, then one column per parameter slot. The full-width blanks only widen the
// header cells.
inline constexpr std::u16string_view kMenuGridFormat =
    u"番号|<　　　　　　　　　テキスト　　　　　　　　　|<グループ|<タイトル|> Ver.|<　　ノードキー　　|"
    u"　　　表示方法 　　|TF|<スタイル";
inline constexpr int kMenuGridFieldColumns = 9;
inline constexpr int kMenuGridColumns = kMenuGridFieldColumns + kParameterSlots;

// One mark per context bit, from 0x1 up to 0x40: "○" set, "×" not.
std::u16string ContextMarks(int16_t context);
// One full-width letter per open mode; "？" for a value the program does not know.
std::u16string OpenModeMark(int32_t openMode);
// The row of entry `index`: every column's text.
std::vector<std::u16string> MenuGridCells(const MenuEntry& entry, int index);

// Refills `grid` from `menus`: the header row, then one row per entry. With no entry the
// grid is only hidden (its old rows stay behind it).
void FillMenuGrid(GridModel& grid, const std::vector<MenuEntry>& menus);

// In the developer edition, while the developer window is visible: FillMenuGrid of the
// window's grid from Menus.
void RefreshMenuGridModel();

// RefreshMenuGridModel, and the developer window shows the grid again.
void RefreshMenuGrid();

// Shows entry `index`'s row as the grid's current row, selected to the last column (in
// the developer edition; showing a menu node in the panel calls it).
void SelectMenuGridRow(int16_t index);

// The double click on the grid: the entry of the current row has its node made the menu
// tree's selected node, which is returned for the caller to show in the panel
// (ShowMenuNode). nullptr, and nothing changes, when the row holds no entry.
TreeNode* GridMenu_DblClick();

// Back to a window just created (for tests).
void ResetMenuGridState();

}  // namespace kb::FormDebug
