#pragma once
// The file-open dialog of a file row: Qt's own dialog, in the window's language.
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/EditorHost.h"

class QFileDialog;
class QWidget;

namespace kb::editor {

// A filter written as descriptions and patterns separated by "|" ("実行ファイル|*.exe|ファイル|*.*")
// as Qt's name filters; patterns separated by ";" become one list. Patterns keep their
// Windows meaning: "*.*" is every file, and a filter of programs ("*.exe") lists every
// file (the dialog then shows only programs: see MakeOpenFileDialog).
QString QtFileFilter(const std::u16string& filter);

// The dialog of a request, not shown yet. It starts in the request's folder (made when it
// is missing) with the proposed file name, or in the folder of a proposed existing file. Under
// a filter of programs it lists the folders, the files its patterns name (whatever their
// letter case) and every file the user may run.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(const FileChooserRequest& request, QWidget* parent = nullptr);

// The chosen existing file's full path; nothing when cancelled.
std::optional<std::u16string> ChooseOpenFile(const FileChooserRequest& request);

}  // namespace kb::editor
