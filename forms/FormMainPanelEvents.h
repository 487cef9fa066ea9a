#pragma once
// The parameter panel's event handlers, and the user's actions that raise them. The
// editor's panel widget calls only the actions; code that sets a control raises its event
// through the same handlers, as the form's controls do.
#include <string>
#include <string_view>

namespace kb::FormMain {

// Event handlers; k is the row whose control raised the event.
void CheckPara_Click(int k);
void ComboPara_Click(int k);
void OptionPara_Click(int k);  // k = n for the insert-nowhere option
void UpDownPara_Change(int k);
void TBarCtxt_ButtonClick(std::u16string_view key);
// The text changed; `typing` while the user edits the box (a number's box then keeps
// what is typed until editing ends, so that "25" can be typed within "10~50").
void TextPara_Change(int k, bool typing);
void TextPara_GotFocus(int k);
// Enter, or the focus leaving the box: a number's box shows the number the entry holds.
void TextPara_EditingFinished(int k);
void CommandPara_Click(int k);
void VScroll_Change(int value);

// The user's actions: the control changes as the user changed it, then its event runs.
// Each marks its control as acted on, so the entry takes what the control shows even
// where that is what it showed before (FormMainPanel.h, ValueToStore). The insert position
// moves only by the insert options, or off a row whose use box the user clears.
void ClickUseBox(int k);
void ChooseListItem(int k, int index);
void ClickInsertOption(int k);
void StepUpDown(int k, int delta);
void ClickContextButton(std::u16string_view key);
// The user's typing, a paste, a cut or a drop left `text` in the box: what it brought in
// keeps no tab or line break (the box holds one line), and what the box held stays, a tab of
// the entry's value too.
void TypeText(int k, const std::u16string& text);
// The box's Undo, or a Redo with more to redo, gave back `text`, a text the box held since it
// was last given one: taken as it is, tabs the edit it undid took away too.
void UndoSomeTyping(int k, const std::u16string& text);
// The box's Undo left `text` with nothing more to undo: when that is the text the row was
// filled with, the row gives its entry the stored value again.
void UndoTyping(int k, const std::u16string& text);
// A path the user chose in the file chooser or dropped on the window for file row k.
void PutPathInRow(int k, const std::u16string& path);

}  // namespace kb::FormMain
