#include "editor/QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "editor/QtText.h"

namespace kb::editor {

QString QtFileFilter(const std::u16string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns) pattern = pattern.trimmed();
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<std::u16string> ChooseOpenFile(const FileChooserRequest& request) {
    QString start = ToQString(request.initialFolder);
    if (!request.fileName.empty()) start = QDir(start).filePath(ToQString(request.fileName));
    // getOpenFileName shows the platform's own dialog where there is one, and only lets an
    // existing file in an existing folder be chosen.
    const QString chosen =
        QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), start, QtFileFilter(request.filter));
    if (chosen.isEmpty()) return std::nullopt;
    return FromQString(QDir::toNativeSeparators(chosen));
}

}  // namespace kb::editor
