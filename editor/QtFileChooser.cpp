/*
 * Reads a filter string of "|"-separated descriptions and ";"-separated patterns and builds Qt's
 * own open-file dialog from a file chooser request. ParseFilter splits the string into NameFilter
 * records, QtNameFilter writes each as "description (patterns)", and a ProgramFilter proxy over
 * the dialog's file system model narrows the listing while a filter of programs is selected. The
 * parsed filters are shared with a filterSelected handler, so choosing another filter in the
 * dialog retargets the proxy. ChooseOpenFile runs the dialog modally and returns the chosen path
 * with native separators.
 */
#include "editor/QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <vector>

#include "editor/QtText.h"

namespace kb::editor {
namespace {

// One description of the filter string with its patterns; programs is set when any pattern is
// "*.exe" in any letter case.
struct NameFilter {
    QString description;
    QStringList patterns;  // as written
    bool programs = false;
};

bool IsProgramPattern(const QString& pattern) { return pattern.compare(u"*.exe"_qs, Qt::CaseInsensitive) == 0; }

// Parts are read in pairs, so a trailing description without patterns is dropped: "A|*.txt|B"
// gives one filter. Empty patterns from ";;" are skipped and the rest are trimmed.
std::vector<NameFilter> ParseFilter(const std::u16string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    std::vector<NameFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        NameFilter f;
        f.description = parts[i];
        f.patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : f.patterns) {
            pattern = pattern.trimmed();
            f.programs = f.programs || IsProgramPattern(pattern);
        }
        filters.push_back(f);
    }
    return filters;
}

QString QtNameFilter(const NameFilter& f) {
    QStringList patterns;
    // "*.*" becomes "*" so files without an extension match too; a filter of programs also gets
    // "*", and ProgramFilter then narrows the listing. Example: "Programs|*.exe" gives "Programs
    // (*.exe *)".
    for (const QString& pattern : f.patterns) patterns << (pattern == u"*.*" ? u"*"_qs : pattern);
    if (f.programs && !patterns.contains(u"*"_qs)) patterns << u"*"_qs;
    return QStringLiteral("%1 (%2)").arg(f.description, patterns.join(QLatin1Char(' ')));
}

// Under a filter of programs: folders, the files the filter's own patterns name, and the
// files the user may run (a Linux program has no ".exe").
class ProgramFilter final : public QSortFilterProxyModel {
public:
    explicit ProgramFilter(QObject* parent) : QSortFilterProxyModel(parent) {}
    // A null filter or one without programs switches the proxy off; otherwise each pattern becomes
    // a case-insensitive wildcard expression. invalidateFilter makes the view ask filterAcceptsRow
    // again for every row.
    void SetFilter(const NameFilter* filter) {
        patterns_.clear();
        if (filter && filter->programs)
            for (const QString& pattern : filter->patterns)
                patterns_.push_back(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                                       QRegularExpression::CaseInsensitiveOption));
        active_ = filter && filter->programs;
        invalidateFilter();
    }

protected:
    // Folders always pass so the user can still move through them. A file passes when its name
    // matches one of the patterns, or when it is a regular file the user may run. Without a
    // QFileSystemModel source, every row passes.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (!active_) return true;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        if (info.isDir()) return true;
        for (const QRegularExpression& pattern : patterns_)
            if (pattern.match(info.fileName()).hasMatch()) return true;
        return info.isFile() && info.isExecutable();
    }

private:
    bool active_ = false;
    std::vector<QRegularExpression> patterns_;
};

}  // namespace

QString QtFileFilter(const std::u16string& filter) {
    QStringList filters;
    for (const NameFilter& f : ParseFilter(filter)) filters << QtNameFilter(f);
    return filters.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> MakeOpenFileDialog(const FileChooserRequest& request, QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    // Qt's own dialog: it speaks the window's language and takes the program filter.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);

    // Shared because the filterSelected handler outlives this function. The names line up index by
    // index with the filters, so the position of the selected name finds its NameFilter.
    const auto filters = std::make_shared<std::vector<NameFilter>>(ParseFilter(request.filter));
    auto* programs = new ProgramFilter(dialog.get());
    dialog->setProxyModel(programs);
    QStringList names;
    for (const NameFilter& f : *filters) names << QtNameFilter(f);
    if (!names.isEmpty()) dialog->setNameFilters(names);
    // The dialog starts on its first name filter, so the proxy starts on the first parsed filter.
    programs->SetFilter(filters->empty() ? nullptr : &filters->front());
    QFileDialog* shown = dialog.get();
    QObject::connect(shown, &QFileDialog::filterSelected, programs, [shown, programs, filters, names] {
        const qsizetype i = names.indexOf(shown->selectedNameFilter());
        // A name that is not in the list (index -1) switches the narrowing off.
        programs->SetFilter(i >= 0 ? &(*filters)[static_cast<size_t>(i)] : nullptr);
    });

    // The folder and the proposed name go separately: a folder that is missing must not
    // turn into a file name in its parent.
    QString folder = ToQString(request.initialFolder);
    QString name = ToQString(request.fileName);
    const QFileInfo proposed(name);
    if (proposed.isAbsolute()) {
        // A program the row already names is shown where it is; a missing one (a browser
        // that is not installed) is looked for in the request's folder.
        if (proposed.isFile()) folder = proposed.absolutePath();
        name = proposed.fileName();
    }
    if (!folder.isEmpty()) {
        // A missing folder is made, with its parents, before the dialog is pointed at it.
        if (!QFileInfo(folder).isDir()) QDir().mkpath(folder);
        dialog->setDirectory(folder);
    }
    if (!name.isEmpty()) dialog->selectFile(name);
    return dialog;
}

std::optional<std::u16string> ChooseOpenFile(const FileChooserRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(request, QApplication::activeWindow());
    // A rejected dialog, or one with no selected file, gives nothing.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return FromQString(QDir::toNativeSeparators(dialog->selectedFiles().front()));
}

}  // namespace kb::editor
