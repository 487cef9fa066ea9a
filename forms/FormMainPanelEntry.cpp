#include "forms/FormMainPanelEntry.h"

#include <string>
#include <utility>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/UrlProcess.h"
#include "forms/FormDebugGrid.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"

namespace kb::FormMain {
namespace {

// The stored context with the bits of the buttons the user acted on as the buttons stand;
// a bit whose button is hidden or was left alone stays as stored.
int16_t ContextToStore(int16_t stored) {
    const ParameterPanelState& panel = FormMain::Panel();
    int context = stored;
    for (int i = 0; i < kContextButtons; ++i) {
        if (!panel.ButtonActed[i]) continue;
        context = panel.TBarCtxt[i].Pressed ? context | (1 << i) : context & ~(1 << i);
    }
    return static_cast<int16_t>(context);
}

// The row whose insert option is visible and selected; -1 for none (the insert-nowhere
// option).
int16_t InsertPositionFromOptions() {
    const auto& rows = FormMain::Panel().Rows;
    for (size_t k = 0; k < rows.size(); ++k)
        if (rows[k].OptionPara.Visible && rows[k].OptionPara.Value) return static_cast<int16_t>(k);
    return -1;
}

bool OpenWithActed() {
    const ParameterPanelState& panel = FormMain::Panel();
    for (int i = kContextButtons + 1; i < kTBarCtxtButtons; ++i)
        if (panel.ButtonActed[i]) return true;
    return false;
}

bool IsBatchKey(const std::u16string& key) { return key.starts_with(u"Batch_"); }

// The entry the panel writes into: the one it shows, not the selected node (a right click
// selects a node without showing it); -1 for none, and while a preset shown from the
// preset tree is on the panel.
int16_t EntryShown() {
    const std::u16string& shown = FormMain::Panel().ShownKey;
    return PresetTreeActive || shown.empty() ? -1 : FindMenuIndex(shown);
}

}  // namespace

void ShowMenuNode(const TreeNode* node) {
    ParameterPanelState& panel = FormMain::Panel();
    if (!MenuRunMode) panel.WebMainVisible = false;
    const std::u16string key = node ? node->Key() : u"Root";
    const int16_t d = FindMenuIndex(key);
    // The developer window's grid follows: the row of the entry shown.
    FormDebug::SelectMenuGridRow(d);
    if (key == u"Root") {
        ClearParameterPanel(true);
        panel.TBarCtxtVisible = false;
        panel.CommandRemoveEnabled = false;
    } else if (IsBatchKey(key)) {
        ClearParameterPanel(true);
        panel.LabelGroupTitle.Caption = u"配下のコマンドを纏めて実行するバッチグループです。";
        panel.TBarCtxtVisible = true;
        if (!LauncherMode)
            for (TBarCtxtButton button :
                 {TBarCtxtButton::Normal, TBarCtxtButton::Image, TBarCtxtButton::Text, TBarCtxtButton::Anchor})
                panel.Button(TBarCtxtKey(button)).Enabled = true;
        const int16_t context = d >= 0 ? Menus[d].Context : 0;
        for (int i = 0; i < kContextButtons; ++i) panel.TBarCtxt[i].Pressed = (context & (1 << i)) != 0;
        panel.CommandRemoveEnabled = true;
        panel.BrowseEnabled[0] = true;
        panel.ComboSearchEnabled = true;
        panel.ShownKey = key;
    } else {
        if (d != -1) {
            panel.CommandRemoveEnabled = true;
            LoadPreset(Menus[d].Group, Menus[d].Title);
            BuildParameterPanel();
            panel.ShownKey = key;
            ShowMenuEntryInPanel(d);
            std::u16string program;
            BuildUrlFromPanel(program);
        } else {
            ClearParameterPanel(true);
            panel.LabelGroupTitle.Caption = u"他のソフトで追加された右クリックメニューです。";
            panel.TBarCtxtVisible = false;
            panel.CommandRemoveEnabled = false;
        }
    }
    // Whatever showed it, the panel now shows a menu node: the browse button must not run
    // a preset the user no longer sees.
    PresetTreeActive = false;
    FormMain::PanelChanged();
}

void StoreMenuFromPanel(int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Menus.size()) return;
    // Only what the user acted on changes; every other field, those no control shows too
    // (an option or fixed row's value, a slot past the preset's rows, a hidden context
    // bit, an open mode or insert position no button or option stands for), stays.
    const ParameterPanelState& panel = FormMain::Panel();
    MenuEntry& e = Menus[index];
    const int n = static_cast<int>(panel.Rows.size());
    for (int k = 0; k < n; ++k) {
        const ParameterRow& row = panel.Rows[k];
        if (row.UseActed) e.FlagUse[k] = row.CheckPara.Value == 1;
        if (auto value = ValueToStore(row)) e.Parameter[k] = std::move(*value);  // a masked text never leaves the panel
    }
    if (panel.InsertActed) e.InsertPosition = InsertPositionFromOptions();
    e.Context = ContextToStore(e.Context);
    if (OpenWithActed()) {
        for (const OpenWithButton& button : kOpenWithButtons) {
            const ToolbarButtonState& state = panel.Button(button.key);
            if (state.Enabled && state.Pressed) {
                e.OpenMode = button.openMode;
                e.Style = button.style;
                break;
            }
        }
    }
    FormDebug::RefreshMenuGrid();
}

void MoveInsertPositionOffClearedRow(int k) {
    const int16_t index = EntryShown();
    if (index < 0) return;
    const MenuEntry& e = Menus[index];
    ParameterPanelState& panel = FormMain::Panel();
    const int n = static_cast<int>(panel.Rows.size());
    // Only a position an option stands for moves, and only once the entry no longer uses
    // its row.
    if (k < 0 || k >= n || e.InsertPosition != k || !panel.Rows[k].OptionPara.Visible || e.FlagUse[k]) return;
    const bool defaultUsed = CurrentPreset.DefaultInsertPosition >= 0 && CurrentPreset.DefaultInsertPosition < n &&
                             e.FlagUse[CurrentPreset.DefaultInsertPosition];
    // Selecting the option runs its Click, which stores the new insert position.
    panel.InsertActed = true;
    SelectInsertOption(defaultUsed ? CurrentPreset.DefaultInsertPosition : n);
}

void ApplyPanelToMenu() {
    if (PanelBuilding) return;
    if (PresetTreeActive) {
        if (TreeProj().SelectedItem()) SyncParameterEnabled();
        return;
    }
    const int16_t index = EntryShown();
    if (index < 0) return;
    if (Menus[index].Style == u"BAT") {
        Menus[index].Context = ContextToStore(Menus[index].Context);
        return;
    }
    SyncParameterEnabled();
    StoreMenuFromPanel(index);
    std::u16string program;
    BuildUrlFromPanel(program);
}

}  // namespace kb::FormMain
