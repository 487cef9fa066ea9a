#include "platform/Profile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unordered_set>

#include "platform/AtomicFile.h"
#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/SafeFile.h"

namespace kb::profile {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The name of a section header line ("[name]", blanks allowed around), or nothing.
std::optional<std::u16string_view> SectionName(std::u16string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != u'[') return std::nullopt;
    line.remove_prefix(1);
    auto close = line.find(u']');
    if (close != std::u16string_view::npos) line = line.substr(0, close);
    return Trim(line);
}

struct KeyLine {
    std::u16string_view key;
    std::u16string_view value;
};
std::optional<KeyLine> SplitKeyLine(std::u16string_view line) {
    auto eq = line.find(u'=');
    if (eq == std::u16string_view::npos) return std::nullopt;
    return KeyLine{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

std::u16string_view Unquoted(std::u16string_view value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// A line break (CR LF, CR or LF) becomes one blank.
std::u16string OneLine(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out.push_back(u' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The text a value is written as: on one line, and inside one more pair of double quotes
// when the reader, which trims blanks and takes off one pair of enclosing quotes, would
// otherwise read it back changed. Other values are written as they are.
std::u16string WrittenValue(std::u16string_view value) {
    std::u16string text = OneLine(value);
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || Unquoted(text).size() != text.size()))
        text = u'"' + text + u'"';
    return text;
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// At most `limit` bytes, never half of a double-byte character.
std::string CutAnsi(std::string bytes, std::size_t limit) {
    if (bytes.size() <= limit) return bytes;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t width = IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + width > limit) break;
        i += width;
    }
    bytes.resize(i);
    return bytes;
}

// `value` as a read into a buffer of `bufferSize` characters gives it back: at most
// bufferSize - 1 bytes in the ANSI code page, a double-byte character that would be cut
// in two left out whole.
std::u16string FitReadBuffer(std::u16string value, std::size_t bufferSize) {
    std::size_t limit = bufferSize > 0 ? bufferSize - 1 : 0;
    if (value.size() * 2 <= limit) return value;  // fits whatever the characters
    return FromAnsi(CutAnsi(ToAnsi(value), limit));
}

// Parsed files, kept while the file on disk stays the same (the settings are read key by
// key, each read asking for the whole file).
struct Stamp {
    dev_t dev;
    ino_t ino;
    off_t size;
    long long mtime;
    long long ctime;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};
std::optional<Stamp> StampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                 st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}
struct Cached {
    Stamp stamp;
    std::shared_ptr<IniDocument> document;
};
std::map<std::string, Cached>& Cache() {
    static std::map<std::string, Cached> cache;
    return cache;
}

// The file's document, or nothing when the file cannot be read.
std::shared_ptr<IniDocument> Load(const std::filesystem::path& file) {
    auto stamp = StampOf(file);
    auto& cache = Cache();
    if (!stamp) {
        cache.erase(file.native());
        return nullptr;
    }
    if (auto it = cache.find(file.native()); it != cache.end() && it->second.stamp == *stamp) return it->second.document;
    // A folder, FIFO, device or oversized file in the file's place reads as no file.
    FileBytes read = ReadPlainFile(file);
    if (read.error != 0) return nullptr;
    auto document = std::make_shared<IniDocument>(IniDocument::Parse(read.bytes));
    if (cache.size() >= 8) cache.clear();
    cache[file.native()] = Cached{*stamp, document};
    return document;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument doc;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        std::string_view line = bytes.substr(start, (end == std::string_view::npos ? bytes.size() : end) - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        doc.lines_.push_back(Line{std::string(line), FromAnsi(line)});
        start = next;
    }
    return doc;
}

std::string IniDocument::Serialize() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line.bytes;
        out += "\r\n";
    }
    return out;
}

void IniDocument::BuildIndex() const {
    if (indexed_) return;
    sections_.clear();
    // Only the first section of a name counts; key lines before the first section belong
    // to none.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (auto name = SectionName(lines_[i].text)) sections_.emplace(FoldCase(*name), i);
    indexed_ = true;
}

std::size_t IniDocument::FindSection(std::u16string_view section) const {
    BuildIndex();
    auto it = sections_.find(FoldCase(Trim(section)));
    return it == sections_.end() ? npos : it->second;
}

// A section is a few lines: its keys are looked up in place rather than indexed, which
// would cost a string per key line of the whole file at every parse and every change.
std::size_t IniDocument::FindKey(std::size_t header, std::u16string_view key) const {
    const std::u16string wanted = FoldCase(Trim(key));
    for (std::size_t i = header + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i) {
        auto kv = SplitKeyLine(lines_[i].text);
        if (!kv || kv->key.size() != wanted.size()) continue;
        bool same = true;
        for (std::size_t c = 0; same && c < wanted.size(); ++c) same = FoldCase(kv->key[c]) == wanted[c];
        if (same) return i;
    }
    return npos;
}

std::optional<std::u16string> IniDocument::Find(std::u16string_view section, std::u16string_view key) const {
    const std::size_t header = FindSection(section);
    if (header == npos) return std::nullopt;
    const std::size_t line = FindKey(header, key);
    if (line == npos) return std::nullopt;
    return std::u16string(Unquoted(SplitKeyLine(lines_[line].text)->value));
}

void IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    std::u16string sectionText = OneLine(section);
    std::u16string keyText = OneLine(key);
    std::u16string lineText = keyText + u"=" + WrittenValue(value);
    auto makeLine = [](std::u16string text) {
        Line line{ToAnsi(text), {}};
        line.text = FromAnsi(line.bytes);  // what a later read of the file sees
        return line;
    };

    std::size_t header = FindSection(sectionText);
    if (header == npos) {
        lines_.push_back(makeLine(u"[" + sectionText + u"]"));
        lines_.push_back(makeLine(lineText));
        indexed_ = false;
        return;
    }
    const std::size_t line = FindKey(header, keyText);
    if (line != npos) {
        lines_[line] = makeLine(lineText);
    } else {
        // After the section's last non-empty line.
        std::size_t last = header;
        for (std::size_t i = header + 1; i < lines_.size() && !SectionName(lines_[i].text); ++i)
            if (!Trim(lines_[i].text).empty()) last = i;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), makeLine(lineText));
    }
    indexed_ = false;
}

std::u16string ReadString(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                          std::u16string_view defaultValue, std::size_t bufferSize) {
    std::u16string value(defaultValue);
    if (auto document = Load(file))
        if (auto found = document->Find(section, key)) value = std::move(*found);
    return FitReadBuffer(std::move(value), bufferSize);
}

namespace {

inline bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

inline std::string_view TrimBytes(std::string_view s) {
    while (!s.empty() && IsBlankByte(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankByte(s.back())) s.remove_suffix(1);
    return s;
}

// Eight bytes at a time: a request reads thousands of short keys and values.
bool IsAscii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// Whether the lines hold nothing but blanks and line ends.
bool IsBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsBlankByte(c) || c == '\r' || c == '\n'; });
}

// Case folding leaves every ASCII character but the small letters as it is.
char FoldAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string FoldedName(std::u16string_view name) {
    name = Trim(name);
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; })) {
        std::string folded(name.size(), '\0');
        std::transform(name.begin(), name.end(), folded.begin(),
                       [](char16_t c) { return FoldAscii(static_cast<char>(c)); });
        return folded;
    }
    return ToUtf8(FoldCase(name));
}

void ScanSections(std::string_view bytes, const std::function<void(std::string_view, std::string_view)>& section,
                  const std::function<void(std::string_view)>& unread) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    std::string name;  // of the section whose lines run on
    const char* linesStart = nullptr;
    // A header is a line whose first byte other than blanks is "[" (no byte of a
    // double-byte character is a blank, and no lead byte is "["): the pass looks for "["
    // alone and checks what stands before it on its line.
    const char* p = begin;
    while (p < end) {
        const char* bracket = static_cast<const char*>(std::memchr(p, '[', static_cast<std::size_t>(end - p)));
        if (!bracket) break;
        const char* start = bracket;
        while (start > begin && IsBlankByte(start[-1])) --start;
        if (start != begin && start[-1] != '\n') {
            p = bracket + 1;
            continue;
        }
        const char* eol = static_cast<const char*>(std::memchr(bracket, '\n', static_cast<std::size_t>(end - bracket)));
        std::string_view line(start, static_cast<std::size_t>((eol ? eol : end) - start));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        p = eol ? eol + 1 : end;
        const std::string_view before(linesStart ? linesStart : begin,
                                      static_cast<std::size_t>(start - (linesStart ? linesStart : begin)));
        if (linesStart)
            section(name, before);
        else if (unread && !IsBlankText(before))
            unread(before);
        bool more = false;  // after the closing "]"
        if (IsAscii(line)) {
            // A double-byte character's trail may look like "]": only an ASCII line is cut
            // from its bytes.
            std::string_view inner = TrimBytes(line).substr(1);
            const std::size_t close = inner.find(']');
            more = close != std::string_view::npos && !TrimBytes(inner.substr(close + 1)).empty();
            inner = TrimBytes(inner.substr(0, close));
            name.resize(inner.size());
            std::transform(inner.begin(), inner.end(), name.begin(), FoldAscii);
        } else {
            const std::u16string text = FromAnsi(line);
            name = FoldedName(*SectionName(text));
            const std::size_t close = text.find(u']');
            more = close != std::u16string::npos && !Trim(std::u16string_view(text).substr(close + 1)).empty();
        }
        if (more && unread) unread(line);
        linesStart = p;
    }
    if (!linesStart && unread && !IsBlankText(bytes)) unread(bytes);
    if (linesStart) section(name, std::string_view(linesStart, static_cast<std::size_t>(end - linesStart)));
}

std::u16string SectionReader::Convert(std::string_view bytes) {
    if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
    auto cached = converted_.find(bytes);
    if (cached == converted_.end()) cached = converted_.emplace(bytes, FromAnsi(bytes)).first;
    return cached->second;
}

// Only a key whose bytes before "=" are ASCII is told from the bytes alone (a trail byte
// may look like "="); any other line is read as text, as SplitKeyLine reads it.
bool SectionReader::Next(std::string_view& lines, KeyLine& line) {
    const char* p = lines.data();
    const char* const end = p + lines.size();
    while (p < end) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        std::string_view text(p, static_cast<std::size_t>((eol ? eol : end) - p));
        p = eol ? eol + 1 : end;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        line.text = {};
        const std::size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            if (TrimBytes(text).empty()) continue;
            line.text = text;
            lines = std::string_view(p, static_cast<std::size_t>(end - p));
            return true;
        }
        const std::string_view key = TrimBytes(text.substr(0, eq));
        if (IsAscii(text.substr(0, eq))) {
            line.asText = false;
            line.valueBytes = text.substr(eq + 1);
            char16_t* folded = line.folded;
            if (key.size() > std::size(line.folded)) {
                line.keyText.resize(key.size());
                folded = line.keyText.data();
            }
            std::transform(key.begin(), key.end(), folded, [](char c) { return static_cast<char16_t>(FoldAscii(c)); });
            line.key = std::u16string_view(folded, key.size());
        } else {
            const std::u16string whole = FromAnsi(text);
            const auto kv = SplitKeyLine(whole);
            if (!kv) {  // no "=" outside a double-byte character
                line.text = text;
                lines = std::string_view(p, static_cast<std::size_t>(end - p));
                return true;
            }
            line.asText = true;
            line.keyText = FoldCase(kv->key);
            line.valueText = Unquoted(kv->value);
            line.key = line.keyText;
        }
        lines = std::string_view(p, static_cast<std::size_t>(end - p));
        return true;
    }
    lines = {};
    return false;
}

std::u16string SectionReader::Value(const KeyLine& line) {
    if (line.asText) return line.valueText;
    std::u16string value = Convert(TrimBytes(line.valueBytes));
    if (Unquoted(value).size() != value.size()) {
        value.pop_back();
        value.erase(0, 1);
    }
    return value;
}

bool SectionReader::HoldsAnything(std::string_view lines) {
    KeyLine line;
    return Next(lines, line);
}

void SectionReader::Find(std::string_view lines, const std::u16string_view* wanted,
                         std::optional<std::u16string>* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) values[i].reset();
    std::size_t left = count;
    ForEach(lines, [&](std::u16string_view key, auto value) {
        for (std::size_t i = 0; i < count; ++i) {
            if (values[i] || key != wanted[i]) continue;
            values[i] = value();
            --left;
            break;
        }
        return left > 0;
    });
}

std::u16string ReadBackValue(std::u16string_view value) {
    // The line as Set writes it, under a key of its own.
    const std::string line = ToAnsi(u"V=" + WrittenValue(value));
    SectionReader reader;
    std::u16string back;
    reader.ForEach(line, [&](std::u16string_view, const auto& read) {
        back = read();
        return false;
    });
    return back;
}

std::error_code WriteString(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                            std::u16string_view value) {
    std::error_code ec;
    bool exists = std::filesystem::exists(file, ec);
    IniDocument document;
    if (exists) {
        auto loaded = Load(file);
        if (!loaded) return std::make_error_code(std::errc::io_error);
        document = *loaded;
    }
    document.Set(section, key, value);
    if (auto error = WriteFileAtomically(file, document.Serialize())) return error;
    Cache().erase(file.native());
    return {};
}

}  // namespace kb::profile
