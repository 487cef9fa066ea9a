#pragma once
// INI files ("[section]" lines and "key=value" lines) read and written the way the
// program's settings and menu files expect:
// - section and key names are matched without regard to case (and trimmed); the first
//   matching section and key count;
// - a value comes back whole, trimmed of blanks and tabs, and without one pair of
//   enclosing quotes ("..." or '...'); ReadString alone, the settings reader, cuts it as
//   a read into a buffer of a given size does;
// - a value that this reading would change (a blank or tab at either end, or two or more
//   characters enclosed in a pair of quotes) is written inside one more pair of double
//   quotes, so that it reads back as it was; any other value is written as it is;
// - a write creates the file and the section when they are missing, replaces an existing
//   key's line in place, and adds a new key after the section's last key line;
// - a line break inside a section name, key or value is written as a blank, so no write
//   can add keys or sections;
// - files are in the ANSI code page with CR LF line ends; a rewrite is atomic and leaves
//   every other line as it was.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace kb::profile {

// One INI file's lines, for reading many keys or writing a whole file at once.
class IniDocument {
public:
    static IniDocument Parse(std::string_view ansiBytes);
    // Every line followed by CR LF.
    std::string Serialize() const;

    // The value of the first matching key in the first matching section, trimmed and
    // unquoted; nothing when the section or the key is missing.
    std::optional<std::u16string> Find(std::u16string_view section, std::u16string_view key) const;
    void Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);

private:
    struct Line {
        std::string bytes;
        std::u16string text;
    };
    void BuildIndex() const;
    // Index of the first section line matching `section`, or npos.
    std::size_t FindSection(std::u16string_view section) const;
    // Index of the first line of `key` in the section headed at `header`, or npos.
    std::size_t FindKey(std::size_t header, std::u16string_view key) const;

    std::vector<Line> lines_;
    mutable bool indexed_ = false;
    // Folded "section" -> line of its header.
    mutable std::unordered_map<std::u16string, std::size_t> sections_;
};

// What a value IniDocument::Set writes reads back as through SectionReader: the value itself,
// unless the file cannot hold it (a character the code page lacks, a line break).
std::u16string ReadBackValue(std::u16string_view value);

// A section or key name as the readers below compare it: trimmed, case-folded, in UTF-8.
std::string FoldedName(std::u16string_view name);

// One pass over an INI file's bytes, for a reader that wants a few keys of many sections
// without converting every line: section(name, lines) for every section header in file
// order, `name` as FoldedName gives it, `lines` its key lines (from after its header line
// to the next header line). A name may come again: the first of a name is the one Find
// reads. `unread(text)`, when given, is told the text that belongs to no section: the
// lines before the first header when they hold more than blanks, and every header line
// that holds more after its closing "]".
void ScanSections(std::string_view bytes,
                  const std::function<void(std::string_view name, std::string_view lines)>& section,
                  const std::function<void(std::string_view text)>& unread = nullptr);

// Reads keys out of a scanned section's lines, with the values IniDocument::Find gives.
// Values that repeat from section to section (a preset's group and title) are converted
// once: the bytes read must outlive the reader.
class SectionReader {
public:
    // Calls visit(key, value) for every key line of `lines` in file order: `key` the key's
    // case-folded name, `value()` its value, converted only when asked. A visit that
    // returns false ends the walk.
    template <typename Visit>
    void ForEach(std::string_view lines, Visit&& visit) {
        ForEachLine(lines, visit, [](std::string_view) {});
    }
    // The same, and text(line) for every line that is no key line and holds more than
    // blanks (which every reader passes over).
    template <typename Visit, typename Text>
    void ForEachLine(std::string_view lines, Visit&& visit, Text&& text) {
        KeyLine line;
        while (Next(lines, line)) {
            if (!line.text.empty())
                text(line.text);
            else if (!visit(line.key, [&] { return Value(line); }))
                return;
        }
    }
    // Whether `lines` hold more than blanks.
    bool HoldsAnything(std::string_view lines);
    // The value of each of `wanted` (case-folded key names), in its place in `values`;
    // nothing for a key the section lacks.
    void Find(std::string_view lines, const std::u16string_view* wanted, std::optional<std::u16string>* values,
              std::size_t count);

private:
    struct KeyLine {
        std::string_view text;  // of a line that is no key line, holding more than blanks
        std::u16string_view key;
        std::string_view valueBytes;  // of a line whose key is ASCII
        bool asText = false;          // else the line was read as text: its value
        std::u16string keyText, valueText;
        char16_t folded[64];
    };
    // Moves `lines` past its next line that is a key line or holds more than blanks, which
    // `line` then holds; false when none is left.
    bool Next(std::string_view& lines, KeyLine& line);
    std::u16string Value(const KeyLine& line);
    std::u16string Convert(std::string_view bytes);
    std::unordered_map<std::string_view, std::u16string> converted_;
};

// The value of `key` in `section`, or `defaultValue` when the file, the section or the
// key is missing. Like a read into a buffer of `bufferSize` characters, the result holds
// at most bufferSize - 1 bytes in the ANSI code page; a double-byte character that would
// be cut in two is left out whole.
std::u16string ReadString(const std::filesystem::path& file, std::u16string_view section,
                          std::u16string_view key, std::u16string_view defaultValue, std::size_t bufferSize);

// Sets `key` in `section` to `value`.
std::error_code WriteString(const std::filesystem::path& file, std::u16string_view section,
                            std::u16string_view key, std::u16string_view value);

}  // namespace kb::profile
