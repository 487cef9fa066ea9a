#include "forms/FormMainPanelEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/Project.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPanelEntry.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/SystemFacts.h"
#include "platform/EditorHost.h"

namespace kb::FormMain {
namespace {

ParameterRow* RowAt(int k) {
    auto& rows = Panel().Rows;
    return k >= 0 && k < static_cast<int>(rows.size()) ? &rows[k] : nullptr;
}

// The program-files folder, where the file chooser starts.
constexpr int32_t kProgramFilesFolder = 38;

// `after`, what an edit left of the box's text `before`, without the tabs and line breaks the
// edit brought in (a paste of several lines, or of a table's cells): the box holds one line.
// What the box held on either side of the edit stays as it was, a tab of the entry's value
// too. Where the edit went is read from what the two texts share at either end.
std::u16string WithoutTabsAndBreaksBroughtIn(std::u16string_view before, std::u16string_view after) {
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return std::u16string(after.substr(0, head)) + RemoveTabsAndBreaks(after.substr(head, after.size() - head - tail)) +
           std::u16string(after.substr(after.size() - tail));
}

// Takes the box's text as the user's edit left it; `valueActed` says whether the row's value
// is now the user's or, after an Undo, the stored one again. A new edit (`brandNew`) keeps no
// tab or line break it brought in; an Undo or Redo gives back a text the box held, taken as
// it is.
void TakeEditedText(int k, const std::u16string& text, bool valueActed, bool brandNew) {
    ParameterRow* row = RowAt(k);
    if (!row || !row->TextPara.Visible) return;
    row->ValueActed = valueActed;
    std::u16string taken = brandNew ? WithoutTabsAndBreaksBroughtIn(row->TextPara.Box.Text, text) : text;
    // The box is given what was taken, which starts its Undo afresh.
    if (taken != text) row->OnlyTypedSinceFill = false;
    row->TextPara.Box.Text = std::move(taken);
    TextPara_Change(k, true);
    PanelChanged();
}

}  // namespace

void CheckPara_Click(int) { ApplyPanelToMenu(); }
void ComboPara_Click(int) { ApplyPanelToMenu(); }
void OptionPara_Click(int) { ApplyPanelToMenu(); }
void UpDownPara_Change(int) { ApplyPanelToMenu(); }
void TBarCtxt_ButtonClick(std::u16string_view) { ApplyPanelToMenu(); }

void TextPara_Change(int k, bool typing) {
    ParameterRow* row = RowAt(k);
    if (!row) return;
    if (row->Kind == ParameterKind::Numeric) {
        std::u16string text = row->TextPara.Box.Text;
        NumericOrZero(text);
        const double number = std::nearbyint(NumberFromText(text).value_or(0));
        UpDownControl& upDown = row->UpDownPara;
        upDown.Value = static_cast<int>(std::clamp(number, double(upDown.Min), double(upDown.Max)));
        // While the user types, the box keeps the typed text: clamping each keystroke
        // would turn the "2" of "25" into the lower bound before the "5" arrives.
        if (!typing) SetPanelText(k, NumberToText(upDown.Value));
    }
    // Tabs and line breaks are kept out where a text comes in: from code (SetPanelText), from
    // the user's edit (TakeEditedText).
    ApplyPanelToMenu();
}

void TextPara_GotFocus(int k) {
    if (ParameterRow* row = RowAt(k)) {
        row->TextPara.Box.SelStart = 0;
        row->TextPara.Box.SelLength = static_cast<int>(row->TextPara.Box.Text.size());
    }
    PanelChanged();
}

void TextPara_EditingFinished(int k) {
    ParameterRow* row = RowAt(k);
    if (row && row->Kind == ParameterKind::Numeric) SetPanelText(k, NumberToText(row->UpDownPara.Value));
    PanelChanged();
}

void CommandPara_Click(int k) {
    ParameterRow* row = RowAt(k);
    if (!row) return;
    FileChooserRequest request;
    request.filter = ParamAt(CurrentPreset.ParamRange, k);
    request.initialFolder = GetSpecialFolderPath(kProgramFilesFolder);
    request.fileName = row->TextPara.Box.Text;
    if (auto chosen = Host().ChooseFile(request)) PutPathInRow(k, *chosen);
    PanelChanged();
}

void VScroll_Change(int value) {
    ParameterPanelState& panel = Panel();
    panel.VScroll.Value = std::clamp(value, 0, panel.VScroll.Max);
    panel.DrawTop = -panel.VScroll.Value;
    PanelChanged();
}

void ClickUseBox(int k) {
    ParameterRow* row = RowAt(k);
    if (!row || !row->CheckPara.Visible || !row->CheckPara.Enabled) return;
    row->UseActed = true;
    row->CheckPara.Value = row->CheckPara.Value == 1 ? 0 : 1;
    const bool cleared = row->CheckPara.Value == 0;
    CheckPara_Click(k);
    if (cleared) MoveInsertPositionOffClearedRow(k);
    PanelChanged();
}

void ChooseListItem(int k, int index) {
    ParameterRow* row = RowAt(k);
    if (!row || !row->ComboPara.Visible || !row->ComboPara.Enabled) return;
    if (index < -1 || index >= static_cast<int>(row->ComboPara.Box.Items.size())) return;
    row->ValueActed = true;
    row->ComboPara.Box.ListIndex = index;
    ComboPara_Click(k);
    PanelChanged();
}

void ClickInsertOption(int k) {
    const OptionControl& option = Panel().Option(k);
    if (!option.Visible || !option.Enabled) return;
    Panel().InsertActed = true;
    SelectInsertOption(k);
    PanelChanged();
}

void StepUpDown(int k, int delta) {
    ParameterRow* row = RowAt(k);
    if (!row || !row->UpDownPara.Visible || !row->UpDownPara.Enabled) return;
    UpDownControl& upDown = row->UpDownPara;
    const int value =
        static_cast<int>(std::clamp(double(upDown.Value) + delta, double(upDown.Min), double(upDown.Max)));
    // A step at a bound still takes the number shown.
    row->ValueActed = true;
    row->OnlyTypedSinceFill = false;
    upDown.Value = value;
    SetPanelText(k, NumberToText(value));  // the bound box follows
    UpDownPara_Change(k);
    PanelChanged();
}

void ClickContextButton(std::u16string_view key) {
    ParameterPanelState& panel = Panel();
    ToolbarButtonState& button = panel.Button(key);
    if (button.Key.empty() || !button.Visible || !button.Enabled) return;
    panel.ButtonActed[static_cast<size_t>(&button - panel.TBarCtxt.data())] = true;
    if (button.Style == ToolbarButtonStyle::ButtonGroup) {
        for (ToolbarButtonState& other : panel.TBarCtxt)
            if (other.Style == ToolbarButtonStyle::ButtonGroup) other.Pressed = &other == &button;
    } else {
        button.Pressed = !button.Pressed;
    }
    TBarCtxt_ButtonClick(key);
    PanelChanged();
}

void TypeText(int k, const std::u16string& text) { TakeEditedText(k, text, true, true); }

void UndoSomeTyping(int k, const std::u16string& text) { TakeEditedText(k, text, true, false); }

void UndoTyping(int k, const std::u16string& text) {
    const ParameterRow* row = RowAt(k);
    TakeEditedText(k, text, row && !row->OnlyTypedSinceFill, false);
}

void PutPathInRow(int k, const std::u16string& path) {
    ParameterRow* row = RowAt(k);
    if (!row) return;
    row->ValueActed = true;
    row->OnlyTypedSinceFill = false;
    SetPanelText(k, path);
}

}  // namespace kb::FormMain
