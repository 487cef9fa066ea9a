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

// The sum of the context bits whose buttons are visible and pressed: the hidden buttons
// never count, so bits the panel cannot show are dropped at the first write-back.
int16_t ContextFromButtons() {
    const ParameterPanelState& panel = FormMain::Panel();
    int16_t context = 0;
    for (int i = 0; i < kContextButtons; ++i)
        if (panel.TBarCtxt[i].Visible && panel.TBarCtxt[i].Pressed) context = static_cast<int16_t>(context | (1 << i));
    return context;
}

bool IsBatchKey(const std::u16string& key) { return key.starts_with(u"Batch_"); }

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
    const ParameterPanelState& panel = FormMain::Panel();
    MenuEntry& e = Menus[index];
    e.InsertPosition = -1;
    const int n = static_cast<int>(panel.Rows.size());
    for (int k = 0; k < n; ++k) {
        const ParameterRow& row = panel.Rows[k];
        // A "Fix" row's hidden box holds the preset's initial use; a separator is never used.
        e.FlagUse[k] = (row.CheckPara.Visible || row.Kind == ParameterKind::Fix) && row.CheckPara.Value == 1;
        if (row.OptionPara.Visible && row.OptionPara.Value) e.InsertPosition = static_cast<int16_t>(k);
        if (row.Kind == ParameterKind::Option || row.Kind == ParameterKind::Fix)
            e.Parameter[k] = ParamAt(CurrentPreset.ParamDefault, k);
        else if (auto value = ValueToStore(row))  // a masked text never leaves the panel
            e.Parameter[k] = std::move(*value);
    }
    e.Context = ContextFromButtons();
    for (const OpenWithButton& button : kOpenWithButtons) {
        const ToolbarButtonState& state = panel.Button(button.key);
        if (state.Enabled && state.Pressed) {
            e.OpenMode = button.openMode;
            e.Style = button.style;
            break;
        }
    }
    for (int k = n; k < kParameterSlots; ++k) {
        e.Parameter[k].clear();
        e.FlagUse[k] = false;
    }
    FormDebug::RefreshMenuGrid();
}

void RestoreInsertPositionOption(int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Menus.size()) return;
    const MenuEntry& e = Menus[index];
    if (e.InsertPosition < 0) return;
    if (e.InsertPosition < kParameterSlots && e.FlagUse[e.InsertPosition]) return;
    const int n = static_cast<int>(FormMain::Panel().Rows.size());
    const bool defaultUsed = CurrentPreset.DefaultInsertPosition >= 0 && CurrentPreset.DefaultInsertPosition < n &&
                             e.FlagUse[CurrentPreset.DefaultInsertPosition];
    // Selecting the option runs its Click, which stores the new insert position.
    SelectInsertOption(defaultUsed ? CurrentPreset.DefaultInsertPosition : n);
}

void ApplyPanelToMenu() {
    if (PanelBuilding) return;
    // The target is the entry the panel shows, not the selected node: a right click
    // selects a node without showing it.
    const std::u16string& shown = Panel().ShownKey;
    int16_t index = -1;
    if (!PresetTreeActive && !shown.empty()) {
        index = FindMenuIndex(shown);
    } else {
        if (PresetTreeActive && TreeProj().SelectedItem()) SyncParameterEnabled();
        return;
    }
    if (index < 0) return;
    if (Menus[index].Style == u"BAT") {
        Menus[index].Context = ContextFromButtons();
        return;
    }
    SyncParameterEnabled();
    StoreMenuFromPanel(index);
    RestoreInsertPositionOption(index);
    std::u16string program;
    BuildUrlFromPanel(program);
}

}  // namespace kb::FormMain
