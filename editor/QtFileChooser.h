#pragma once
// The file-open dialog of a file row: the platform's native dialog through Qt.
#include <QString>
#include <optional>
#include <string>

#include "platform/EditorHost.h"

namespace kb::editor {

// A filter written as descriptions and patterns separated by "|" ("実行ファイル|*.exe|ファイル|*.*")
// as Qt's name filters ("実行ファイル (*.exe);;ファイル (*.*)"); patterns separated by ";"
// become one list.
QString QtFileFilter(const std::u16string& filter);

// The chosen existing file's full path; nothing when cancelled.
std::optional<std::u16string> ChooseOpenFile(const FileChooserRequest& request);

}  // namespace kb::editor
