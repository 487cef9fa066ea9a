/*
 * Loads Qt's Japanese base translation from a folder and installs it into the running application.
 */
#include "editor/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kb::editor {

std::unique_ptr<QTranslator> LoadQtTranslations(const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) return nullptr;
    return translator;
}

void InstallQtTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // Released to the application as its parent, the translator lives as long as the application;
    // without an application nothing is loaded.
    if (auto translator = LoadQtTranslations(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        translator.release()->setParent(application);  // goes with the application
    }
}

}  // namespace kb::editor
