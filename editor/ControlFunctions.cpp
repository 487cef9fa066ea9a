#include "editor/ControlFunctions.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "editor/QtFileChooser.h"
#include "editor/QtText.h"
#include "foundation/CommonWildcard.h"

namespace kb::editor {

std::u16string UiFontName;

bool IsFontInstalled(const std::u16string& name) {
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(ToQString(name), Qt::CaseSensitive);
}

std::u16string ChooseUiFont(bool preferMeiryo) {
    // The Windows UI fonts first, where someone installed them. On Linux: IPA P Gothic,
    // whose proportional kana have the widths of the Windows UI font the panel's boxes
    // were made for, else a Japanese Noto font, whose kana are wider. The last found
    // wins, so the list runs from the least to the most wanted.
    std::u16string chosen;
    for (const char16_t* name :
         {u"Noto Sans JP", u"Noto Sans CJK JP", u"IPAPGothic", u"MeiryoUI", u"Meiryo UI", u"MeiryoKe_UIGothic"})
        if (IsFontInstalled(name)) chosen = name;
    if (preferMeiryo && IsFontInstalled(u"メイリオ")) chosen = u"メイリオ";
    return chosen;
}

void ApplyFontToControls(QWidget* form, const std::u16string& fontName) {
    const std::u16string name = fontName.empty() ? UiFontName : fontName;
    if (name.empty() || !form) return;
    static const char16_t* const kPatterns[] = {u"Label*", u"Text*", u"Command*", u"Option*", u"Check*",
                                                u"Combo*", u"List*",  u"DTPicker*", u"Grid*",  u"Tab*",
                                                u"Tree*",  u"SBar*",  u"Frame*"};
    for (QWidget* control : form->findChildren<QWidget*>()) {
        const std::u16string controlName = FromQString(control->objectName());
        for (const char16_t* pattern : kPatterns) {
            if (!WildcardMatch(controlName, pattern)) continue;
            QFont font = control->font();
            font.setFamily(ToQString(name));
            control->setFont(font);
            break;
        }
    }
}

std::u16string ShowOpenFileDialog(QWidget* owner, const std::u16string& filter, std::u16string& initialFolder,
                                  const std::u16string& initialFile) {
    const auto dialog = MakeOpenFileDialog(FileChooserRequest{filter, initialFolder, initialFile}, owner);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return u"";
    const QString chosen = dialog->selectedFiles().front();
    initialFolder = FromQString(QFileInfo(chosen).absolutePath());
    return FromQString(chosen);
}

void SelectAllText(QLineEdit* box) {
    if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void SetTypingLimit(QLineEdit* box, int typed, qsizetype holding) {
    if (!box) return;
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    const int limit = typed <= 0 ? kNoLimit : static_cast<int>(std::clamp<qsizetype>(holding, typed, kNoLimit));
    if (box->maxLength() == limit) return;
    // A new limit gives the box its text again, which puts the cursor at its end.
    const int cursor = box->cursorPosition();
    box->setMaxLength(limit);
    box->setCursorPosition(cursor);
}

void SetComboDropHeight(QComboBox* box, int rows) {
    if (box) box->setMaxVisibleItems(rows);
}

}  // namespace kb::editor
