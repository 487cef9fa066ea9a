/*
 * Converts between the core's UTF-16 strings and QString, one UTF-16 code unit for each.
 */
#pragma once
#include <QString>
#include <string>

namespace kb::editor {

inline QString ToQString(const std::u16string& s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::u16string FromQString(const QString& s) { return s.toStdU16String(); }

}  // namespace kb::editor
