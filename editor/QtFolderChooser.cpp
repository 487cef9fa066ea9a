/*
 * Asks for a folder through Qt's folder dialog over the active window, first creating the
 * application object when none exists; a cancelled dialog's empty string becomes nothing.
 */
#include "editor/QtFolderChooser.h"

#include <QApplication>
#include <QFileDialog>

#include "editor/QtPrompt.h"
#include "editor/QtText.h"

namespace kb::editor {

std::optional<std::u16string> QtFolderChooser::ChooseFolder(const std::u16string& title) {
    EnsureApplication();
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), ToQString(title), QString(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) return std::nullopt;
    return FromQString(folder);
}

}  // namespace kb::editor
