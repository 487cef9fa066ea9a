#pragma once
// Qt's own texts (the standard buttons, the file dialog) in Japanese, as every other text
// of the windows is, whatever language the user's session asks for.
#include <QString>
#include <memory>

class QTranslator;

namespace kb::editor {

// Qt's Japanese translations from `folder` (qtbase_ja.qm); nothing when the file is not
// there or is no translation file.
std::unique_ptr<QTranslator> LoadQtTranslations(const QString& folder);

// Installs them from Qt's own translations folder into the application just created;
// without the file the standard texts stay as Qt has them.
void InstallQtTranslations();

}  // namespace kb::editor
