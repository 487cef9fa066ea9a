#pragma once
// The control functions of the program's units that need a toolkit: the UI font, the
// file-open dialog, text selection and the drop-down height.
#include <QString>
#include <string>

class QComboBox;
class QLineEdit;
class QWidget;

namespace kb::editor {

// The UI font chosen at the main window's load; "" when none of the wanted fonts is
// installed.
extern std::u16string UiFontName;

// True when `name` is an installed font family (exact comparison).
bool IsFontInstalled(const std::u16string& name);
// The first installed font of the order of preference; "" when none.
std::u16string ChooseUiFont(bool preferMeiryo);
// Sets the font family of the form's text-bearing controls (by the prefixes of their
// names); an empty name means UiFontName; nothing when that is empty too.
void ApplyFontToControls(QWidget* form, const std::u16string& fontName);

// The file-open dialog: the chosen path, or "" when cancelled. `filter` is pairs of
// description and pattern separated by "|"; the chosen file's folder is written back
// into `initialFolder`.
std::u16string ShowOpenFileDialog(QWidget* owner, const std::u16string& filter, std::u16string& initialFolder,
                                  const std::u16string& initialFile);
void SelectAllText(QLineEdit* box);
// A line edit takes 32,767 characters unless told otherwise, and cuts even a text given
// from code to its limit. Gives `box` the limit `typed` for typing (0: none) without
// cutting a text of `holding` characters that it holds or is about to be given: that text
// may shrink but not grow.
void SetTypingLimit(QLineEdit* box, int typed, qsizetype holding = 0);
void SetComboDropHeight(QComboBox* box, int rows);

}  // namespace kb::editor
