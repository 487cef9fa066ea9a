/*
 * Converts between the registry export text and a Hive of keys. Parse reads it line by line
 * through the ANSI code page, joins continued hex lines, and builds keys from "[root\path]"
 * headers and name=data lines. It marks the hive damaged for lines it cannot read and leftOut for
 * lines it reads but drops, keeping the original bytes when either is set so they can be copied
 * aside. Serialize writes the tree back depth first, one heading per key, and StampOf with
 * ReadHive identify and load a file so a cached hive can be checked against it.
 */
#include "platform/RegistryFormat.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/SafeFile.h"

namespace kb::registry {
namespace {

// Puts a backslash before each backslash and double quote, which ReadQuoted removes again: a"b\c
// becomes a\"b\\c.
std::u16string Escape(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s) {
        if (c == u'\\' || c == u'"') out.push_back(u'\\');
        out.push_back(c);
    }
    return out;
}

// Reads a quoted text starting at s[pos] == '"'; pos ends after the closing quote.
std::optional<std::u16string> ReadQuoted(std::u16string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] != u'"') return std::nullopt;
    std::u16string out;
    for (++pos; pos < s.size(); ++pos) {
        char16_t c = s[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        // A backslash takes the next unit as it is; one at the very end stays as text, and with no
        // closing quote nothing is read.
        if (c == u'\\' && pos + 1 < s.size()) c = s[++pos];
        out.push_back(c);
    }
    return std::nullopt;
}

// Reads pairs of hex digits split by commas, blanks allowed around them: "01, ff" gives bytes 01
// FF. Blanks alone give no bytes, a comma at the end is accepted, and a lone digit or a missing
// comma fails.
std::optional<std::string> ReadHexBytes(std::u16string_view s) {
    std::string bytes;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    };
    skipBlanks();
    while (i < s.size()) {
        if (i + 1 >= s.size()) return std::nullopt;
        const auto byte = ParseHex<unsigned>(s.substr(i, 2));
        if (!byte) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
        i += 2;
        skipBlanks();
        if (i < s.size()) {
            if (s[i] != u',') return std::nullopt;
            ++i;
            skipBlanks();
        }
    }
    return bytes;
}

// Reads the data after "=": a quoted text that must end the data, "dword:" with one to eight hex
// digits (more cannot fit 32 bits), "hex:" as binary, or "hex(n):" with a non-empty hex type n.
std::optional<Value> ReadData(std::u16string_view s) {
    if (!s.empty() && s.front() == u'"') {
        std::size_t pos = 0;
        auto text = ReadQuoted(s, pos);
        if (!text || pos != s.size()) return std::nullopt;
        return Value::String(*text);
    }
    if (s.substr(0, 6) == u"dword:") {
        auto digits = s.substr(6);
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        const auto n = ParseHex<uint32_t>(digits);
        if (!n) return std::nullopt;
        return Value::Dword(*n);
    }
    uint32_t type = 0;
    std::u16string_view rest;
    if (s.substr(0, 4) == u"hex:") {
        type = static_cast<uint32_t>(ValueType::Binary);
        rest = s.substr(4);
    } else if (s.substr(0, 4) == u"hex(") {
        auto close = s.find(u"):");
        if (close == std::u16string_view::npos || close == 4) return std::nullopt;
        const auto number = ParseHex<uint32_t>(s.substr(4, close - 4));
        if (!number) return std::nullopt;
        type = *number;
        rest = s.substr(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = ReadHexBytes(rest);
    if (!bytes) return std::nullopt;
    Value value{type, std::move(*bytes)};
    bool stringType =
        type == static_cast<uint32_t>(ValueType::String) || type == static_cast<uint32_t>(ValueType::ExpandString);
    // String and expand-string data carry one NUL on file, which WriteValue adds, so an
    // expand-string's 41,00 reads back as "A".
    if (stringType && !value.data.empty() && value.data.back() == '\0') value.data.pop_back();
    return value;
}

}  // namespace

Hive Parse(std::string_view bytes, Root root) {
    Hive hive;
    // The lines one at a time, in the code page's reading.
    std::size_t pos = 0;
    // Splits at LF and drops one CR before it; with no LF left, pos moves one past the end, so the
    // next call reports no line.
    auto nextLine = [&](std::u16string& line) {
        if (pos >= bytes.size()) return false;
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view text = bytes.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // Bytes the code page does not define (a broken double-byte character) read as "?",
        // which a rewrite would write in their place. A character read whole in another of
        // its byte forms is no such thing.
        bool substituted = false;
        line = FromAnsi(text, substituted);
        hive.leftOut = hive.leftOut || substituted;
        pos = end + 1;
        return true;
    };

    const std::u16string rootName = RootName(root);
    Key* current = nullptr;
    bool headerSeen = false;
    std::u16string line, next;
    while (nextLine(line)) {
        // A value written over several lines ends each but the last with "\".
        while (!line.empty() && line.back() == u'\\' && line.find(u"=hex") != std::u16string::npos && nextLine(next)) {
            line.pop_back();
            std::u16string_view rest = next;
            while (!rest.empty() && (rest.front() == u' ' || rest.front() == u'\t')) rest.remove_prefix(1);
            line += rest;
        }
        std::u16string_view view = line;
        while (!view.empty() && (view.back() == u' ' || view.back() == u'\t')) view.remove_suffix(1);
        if (view.empty() || view.front() == u';') {
            // Blank lines between keys are the format's own; a note, or anything before the
            // heading, is the user's and no rewrite keeps it.
            if (!view.empty() || !headerSeen) hive.leftOut = true;
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            // Only the exact line REGEDIT4, trailing blanks aside, is the heading; any other first
            // line marks damage and is then read as a key or value line.
            if (view == u"REGEDIT4") continue;
            hive.damaged = true;
        }
        if (view.front() == u'[') {
            // Cleared first so value lines under a header that fails count as damage rather than
            // joining the key before.
            current = nullptr;
            auto close = view.rfind(u']');
            std::u16string_view path = close == std::u16string_view::npos ? view.substr(1) : view.substr(1, close - 1);
            std::u16string_view head = path.substr(0, path.find(u'\\'));
            // The "]" must end the line and the first level must be the root's name in any case;
            // the root name followed by "\Software\X" gives levels Software and X, and the root
            // name alone gives the root itself.
            if (close != view.size() - 1 || !EqualsNoCase(head, rootName)) {
                hive.damaged = true;
                continue;
            }
            path.remove_prefix(head.size());
            if (!path.empty()) path.remove_prefix(1);
            auto levels = Levels(path);
            if (!levels) {
                hive.damaged = true;
                continue;
            }
            current = &hive.root;
            for (const auto& level : *levels) current = &current->ChildOrNew(level);
            // Marks a key the file named, which WriteKey gives a heading even with no values.
            current->listed = true;
            continue;
        }
        std::u16string name;
        std::size_t pos = 0;
        if (view.front() == u'@') {
            pos = 1;
        } else if (auto quoted = ReadQuoted(view, pos)) {
            name = std::move(*quoted);
        } else {
            hive.damaged = true;
            continue;
        }
        std::optional<Value> value;
        // A value needs a sound header before it and "=" right after its name; otherwise it is
        // damage.
        if (current && pos < view.size() && view[pos] == u'=') value = ReadData(view.substr(pos + 1));
        if (!value) {
            hive.damaged = true;
            continue;
        }
        if (current->FindValue(name) != current->values.end()) hive.leftOut = true;  // the earlier one goes
        current->Put(name, std::move(*value));
    }
    // Every file the program writes begins so: one without it (an empty one too) is none of
    // its files, whatever it holds.
    if (!headerSeen) hive.damaged = true;
    // The bytes are kept only when a rewrite would lose something.
    if (hive.damaged || hive.leftOut) hive.originalBytes = std::string(bytes);
    return hive;
}

namespace {

// Writes lowercase hex pairs split by commas; after a comma on a line past 74 units it ends the
// line with a backslash and indents the next by two blanks. lineStart begins at the value line so
// the name counts, and moving it two back counts the blanks.
void AppendHex(std::u16string& out, const std::string& bytes, std::size_t lineStart) {
    static const char16_t* digits = u"0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
        if (i + 1 < bytes.size()) {
            out.push_back(u',');
            if (out.size() - lineStart > 74) {
                out += u"\\\r\n  ";
                lineStart = out.size() - 2;
            }
        }
    }
}

void WriteValue(std::u16string& out, const std::u16string& name, const Value& value) {
    std::size_t lineStart = out.size();
    if (name.empty()) {
        out += u"@=";
    } else {
        out += u'"';
        out += Escape(name);
        out += u"\"=";
    }
    const auto type = value.type;
    if (type == static_cast<uint32_t>(ValueType::String)) {
        std::u16string text = FromAnsi(value.data);
        // Line breaks cannot stand inside a quoted line, and bytes that are no text in
        // the code page would not survive one: both are kept as bytes.
        if (!HasLineBreak(text) && ToAnsi(text) == value.data) {
            out += u'"';
            out += Escape(text);
            out += u"\"\r\n";
            return;
        }
    }
    if (type == static_cast<uint32_t>(ValueType::Dword) && value.data.size() == 4) {
        uint32_t n = 0;
        // The four bytes are little-endian: 78 56 34 12 gives dword:12345678; dword data of
        // another size is written as hex.
        for (int i = 3; i >= 0; --i) n = n * 256 + static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", n);
        for (const char* p = buffer; *p; ++p) out.push_back(static_cast<char16_t>(*p));
        out += u"\r\n";
        return;
    }
    std::string bytes = value.data;
    if (type == static_cast<uint32_t>(ValueType::String) || type == static_cast<uint32_t>(ValueType::ExpandString))
        bytes.push_back('\0');
    if (type == static_cast<uint32_t>(ValueType::Binary)) {
        out += u"hex:";
    } else {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "hex(%x):", type);
        for (const char* p = buffer; *p; ++p) out.push_back(static_cast<char16_t>(*p));
    }
    AppendHex(out, bytes, lineStart);
    out += u"\r\n";
}

// Each key's lines are converted to the code page as they are made, so the whole text is
// never held twice.
void WriteKey(std::string& out, const Key& key, const std::u16string& path, bool isRoot) {
    // The root gets a heading only for its values; another key gets one when listed, holding
    // values or having no subkeys, since an empty leaf would otherwise vanish, while an unlisted
    // key with neither is implied by its subkeys' headings.
    const bool heading = isRoot ? !key.values.empty() : key.listed || !key.values.empty() || key.subkeys.empty();
    if (heading) {
        std::u16string lines = u"[" + path + u"]\r\n";
        auto defaultValue =
            std::find_if(key.values.begin(), key.values.end(), [](const auto& v) { return v.first.empty(); });
        // The default value comes first, then the others in stored order; a blank line ends each
        // key.
        if (defaultValue != key.values.end()) WriteValue(lines, defaultValue->first, defaultValue->second);
        for (const auto& [name, value] : key.values)
            if (!name.empty()) WriteValue(lines, name, value);
        lines += u"\r\n";
        out += ToAnsi(lines);
    }
    for (const auto& [folded, child] : key.subkeys) WriteKey(out, *child, path + u"\\" + child->name, false);
}

}  // namespace

std::string Serialize(const Key& root, Root rootId) {
    std::string out = "REGEDIT4\r\n\r\n";
    WriteKey(out, root, RootName(rootId), true);
    return out;
}

// Identifies a file by device, inode, size and modification time in nanoseconds, so a file
// replaced by another gets a new stamp; when stat fails only the path is set.
Stamp StampOf(const std::filesystem::path& file) {
    Stamp stamp{file};
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        stamp.dev = st.st_dev;
        stamp.ino = st.st_ino;
        stamp.size = st.st_size;
        stamp.mtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return stamp;
}

Hive ReadHive(const Stamp& stamp, Root root) {
    FileBytes read = ReadPlainFile(stamp.file);
    if (read.error == ENOENT) {
        Hive hive;
        hive.missing = true;
        return hive;
    }
    // Any other failure leaves the hive empty and unparsed with readError set, which the store
    // never writes over.
    if (read.error != 0) {
        Hive hive;
        hive.readError = read.error;
        return hive;
    }
    return Parse(read.bytes, root);
}

}  // namespace kb::registry
