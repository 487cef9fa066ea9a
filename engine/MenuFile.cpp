#include "engine/MenuFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "catalogue/Presets.h"
#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/SafeFile.h"

namespace kb {
namespace {

constexpr std::u16string_view kSystemSection = u"SYSTEM";
// Section names carry the index in four digits, so no file can hold more entries.
constexpr long long kMaxSections = 10000;
// The most a menu file may hold: the reader reads no more, so a save writes no more.
constexpr size_t kMenuFileLimit = kReadLimitBytes;

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string SectionName(size_t index) { return u"MENU_" + PadLeftFixed(static_cast<int64_t>(index), u"0", 4); }
std::u16string ParameterKey(int slot) { return u"PARAMETER " + PadLeftFixed(slot, u"0", 4); }
std::u16string FlagUseKey(int slot) { return u"FLAG USE " + PadLeftFixed(slot, u"0", 4); }

// A number as a 16-bit or 32-bit conversion reads it (halves to even); nothing for a text
// that is not a number or a number out of range (a hand-edited file may hold any).
std::optional<int16_t> Int16From(const std::u16string& text) {
    auto value = ParseNumber(text);
    return value ? RoundToInt16(*value) : std::nullopt;
}

std::optional<float> SingleFrom(const std::u16string& text) {
    auto value = ParseNumber(text);
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

// A single's text in at most `digits` significant digits ("." as the point, "E" before the
// exponent), or in as many as it takes to read back as the single itself when `digits` is 0.
std::u16string SingleDigits(float value, int digits) {
    char buffer[32];
    auto [end, ec] = digits > 0
                         ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits)
                         : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return Ascii(text);
}

// The shortest decimal text with at most 7 significant digits, "." as the point (a
// single's shortest exact form may need nine). A load reads it back as a single that this
// writes as the same text again (VersionWrittenBack), but where singles lie further apart
// than numbers of seven digits (just past a power of two near 1E+28 or 1E-38, say) seven
// digits may name a single whose own seven digits are others: such a single is written in
// the shortest text that reads back as itself.
std::u16string SingleText(float value) {
    if (value == 0.0f || !std::isfinite(value)) return u"0";
    std::u16string text = SingleDigits(value, 7);
    const auto number = ParseNumber(text);
    const float back = number ? static_cast<float>(*number) : value;
    if (back != value && SingleDigits(back, 7) != text) return SingleDigits(value, 0);
    return text;
}

// Whether a version read from `text` as the single `value` (SingleFrom) is what a save
// writes back: SingleText of it is the same number, however written ("0.00" and "0", "2"
// and "2.0"). A number that needs more digits than a save writes (1.23456789) is not.
bool VersionWrittenBack(const std::u16string& text, float value) {
    const auto number = ParseNumber(text);
    return number && ParseNumber(SingleText(value)) == number;
}

// "FLAG NEW WINDOW": a number is the open mode itself; "True" (letter case counting) is a
// new window and "False" the same one; nothing for any other text or a number out of range.
std::optional<int32_t> OpenModeFrom(const std::u16string& text) {
    if (auto number = ParseNumber(text)) return RoundToInt32(*number);
    if (text == u"True") return OpenMode::NewWindow;
    if (text == u"False") return OpenMode::SameWindow;
    return std::nullopt;
}

// "FLAG USE": "True" or "False", letter case not counting; nothing for any other text.
std::optional<bool> FlagFrom(const std::u16string& text) {
    if (EqualsNoCase(text, u"True")) return true;
    if (EqualsNoCase(text, u"False")) return false;
    return std::nullopt;
}

// The number four decimal digits make, as the writer pads an index; nothing for any other
// text.
template <typename Text>
std::optional<size_t> FourDigitNumber(Text digits) {
    if (digits.size() != 4) return std::nullopt;
    return ParseDecimal<size_t>(digits);
}

// The index of an entry's section, from the section's folded name ("MENU_" and four digits).
std::optional<size_t> EntryIndexOf(std::string_view folded) {
    constexpr std::string_view kPrefix = "MENU_";
    if (!folded.starts_with(kPrefix)) return std::nullopt;
    return FourDigitNumber(folded.substr(kPrefix.size()));
}

// An entry built from its section's keys as they come (case-folded names; the first of a
// key counts, keys it does not know are left aside); a missing key reads as the settings
// reader's fallback. The keys are written in capitals, which is their folded form already.
// A value it cannot take whole (a number that is not wholly one or lies out of range, a
// version a save would write as another number, a truth value other than "True" or
// "False") reads as it always has, and is told: a save would write what was read in its
// place.
class EntryBuilder {
public:
    // Takes one key line: `value()` gives the value and is asked only for a key the entry
    // takes. False for a key it leaves aside.
    template <typename Value>
    bool Key(std::u16string_view key, const Value& value) {
        if (const auto field = FieldOf(key)) return Take(*field, value);
        const auto slot = SlotOf(key);
        if (!slot || slotSeen_[slot->flag][slot->index]) return false;
        slotSeen_[slot->flag][slot->index] = true;
        std::u16string text = OnOneLine(value());
        if (slot->flag)
            entry_.FlagUse[slot->index] = Whole(FlagFrom(text), false);
        else if (!text.empty())
            entry_.Parameter[slot->index] = std::move(text);
        return true;
    }

    // Takes one key line for the head alone (what a request needs of every entry: the
    // preset the entry names, its node key and whether it is a batch group); false once the
    // head is complete, so that the rest of the section need not be read.
    template <typename Value>
    bool HeadKey(std::u16string_view key, const Value& value) {
        bool complete = true;
        for (Field field : kHead) {
            if (key == Name(field)) Take(field, value);
            complete = complete && Found(field);
        }
        return !complete;
    }

    void Head(MenuEntry& entry) {
        entry.Group = Read(Field::Group, u"");
        entry.Title = Read(Field::Title, u"");
        entry.Key = Read(Field::Key, u"");
        entry.Style = Read(Field::Style, u"URL");
    }

    MenuEntry Entry() {
        Head(entry_);
        entry_.Text = Read(Field::Text, u"");
        const std::u16string version = Read(Field::Version, u"0.00");
        entry_.Version = Whole(SingleFrom(version), 0.0f);
        readInPart_ = readInPart_ || !VersionWrittenBack(version, entry_.Version);
        entry_.PresetMissing = false;
        entry_.InsertPosition = Whole<int16_t>(Int16From(WholeNumberText(Field::InsertPosition, u"0")), 0);
        entry_.Context = Whole<int16_t>(Int16From(WholeNumberText(Field::Context, u"0")), 0);
        entry_.OpenMode = Whole(OpenModeFrom(WholeNumberText(Field::OpenMode, u"True")), OpenMode::SameWindow);
        return std::move(entry_);
    }

    // Whether a value the entry took (Key, Entry) was read in part.
    bool ReadInPart() const { return readInPart_; }

private:
    enum class Field { Text, Group, Title, Version, Key, InsertPosition, Context, OpenMode, Style };
    static constexpr std::u16string_view kNames[] = {
        u"TEXT", u"GROUP", u"TITLE", u"VERSION", u"KEY", u"INSERT POSITION", u"CONTEXT", u"FLAG NEW WINDOW", u"STYLE"};
    static constexpr Field kHead[] = {Field::Group, Field::Title, Field::Key, Field::Style};
    static std::u16string_view Name(Field field) { return kNames[static_cast<size_t>(field)]; }
    static std::optional<Field> FieldOf(std::u16string_view key) {
        const auto name = std::find(std::begin(kNames), std::end(kNames), key);
        if (name == std::end(kNames)) return std::nullopt;
        return static_cast<Field>(name - std::begin(kNames));
    }

    struct Slot {
        size_t index;
        bool flag;  // FLAG USE, else PARAMETER
    };
    // The slot a key names, as ParameterKey and FlagUseKey write them.
    static std::optional<Slot> SlotOf(std::u16string_view key) {
        for (const auto& [prefix, flag] : {std::pair{std::u16string_view(u"PARAMETER "), false},
                                           std::pair{std::u16string_view(u"FLAG USE "), true}}) {
            if (!key.starts_with(prefix)) continue;
            const auto index = FourDigitNumber(key.substr(prefix.size()));
            if (!index || *index >= kParameterSlots) return std::nullopt;
            return Slot{*index, flag};
        }
        return std::nullopt;
    }

    bool Found(Field field) const { return fields_[static_cast<size_t>(field)].has_value(); }
    // False when the field was taken already: the first of a key counts.
    template <typename Value>
    bool Take(Field field, const Value& value) {
        auto& found = fields_[static_cast<size_t>(field)];
        if (found) return false;
        found = OnOneLine(value());
        return true;
    }
    // A value as the file can hold it: a carriage return inside it (a line that ends in two)
    // is read as the blank a save writes for it, and the value is read in part.
    std::u16string OnOneLine(std::u16string value) {
        if (value.find(u'\r') == std::u16string::npos) return value;
        readInPart_ = true;
        std::replace(value.begin(), value.end(), u'\r', u' ');
        return value;
    }
    std::u16string Read(Field field, std::u16string_view fallback) {
        auto& found = fields_[static_cast<size_t>(field)];
        return found ? std::move(*found) : std::u16string(fallback);
    }

    // The text of a field that holds a whole number: a fraction is rounded, so it is read in
    // part.
    std::u16string WholeNumberText(Field field, std::u16string_view fallback) {
        std::u16string text = Read(field, fallback);
        const auto number = ParseNumber(text);
        readInPart_ = readInPart_ || (number && *number != std::nearbyint(*number));
        return text;
    }

    template <typename T>
    T Whole(std::optional<T> value, T readInPart) {
        readInPart_ = readInPart_ || !value;
        return value.value_or(readInPart);
    }

    std::optional<std::u16string> fields_[std::size(kNames)];
    std::array<std::array<bool, kParameterSlots>, 2> slotSeen_{};
    MenuEntry entry_;
    bool readInPart_ = false;
};

// The menu file read in one pass over its bytes: the sections are found by their headers,
// and an entry's key lines are read only when the entry is built, whole for the full load
// and for the entries a request runs, its head alone for a request's other entries. A
// folder, FIFO, device or oversized file in the menu file's place reads as a file without
// entries, and File().error says why.
//
// The full load also notes whatever the reader sees in the file that no entry takes: bytes
// the code page does not define, text outside every section or behind a header's "]", a
// section that is not the first of its name or that the menu has no use for (holding more
// than blanks), in [SYSTEM] anything but the first COUNT, a COUNT that is not wholly a
// number, in an entry's section a key no entry has, a second value of a key, a value the
// entry takes only in part, or a line that is no key line. A save would drop it: such a
// file is kept aside first. (A batch group's slots the full load checks once it has built
// the menu tree: LoadMenuTree.)
class MenuFileReader {
public:
    enum class Depth { Request, FullLoad };

    explicit MenuFileReader(const std::u16string& file, Depth depth = Depth::Request)
        : file_(ReadPlainFile(folders::ToPath(file), kMenuFileLimit)), audit_(depth == Depth::FullLoad) {
        if (file_.error != 0) return;
        std::function<void(std::string_view)> unread;
        if (audit_) unread = [this](std::string_view) { leftOut_ = true; };
        // Bytes the code page does not define (a broken double-byte character) are read as
        // "?", which a save would write in their place. A character read whole is no such
        // thing in whichever of its byte forms the file holds it, though a save writes the
        // one ToAnsi gives.
        if (audit_) FromAnsi(file_.bytes, leftOut_);
        profile::ScanSections(
            file_.bytes, [this](std::string_view name, std::string_view lines) { AddSection(name, lines); }, unread);
    }
    // The sections' lines are views of the bytes read.
    MenuFileReader(const MenuFileReader&) = delete;
    MenuFileReader& operator=(const MenuFileReader&) = delete;

    // The number of entries the file holds: COUNT, but a count beyond the sections the
    // file holds ends at its last section; the sections before it that are missing load
    // with the reading defaults.
    size_t Count() {
        std::optional<std::u16string> countText;
        if (system_) {
            constexpr std::u16string_view kCount[] = {u"COUNT"};
            keys_.Find(*system_, kCount, &countText, 1);
        }
        const std::optional<double> number = ParseNumber(countText.value_or(u"0"));
        leftOut_ = leftOut_ || (audit_ && !number);
        const double counted = number.value_or(0);
        size_t count = counted >= 1 ? static_cast<size_t>(std::min<double>(std::nearbyint(counted), kMaxSections)) : 0;
        while (count > 0 && !HoldsEntry(count - 1)) --count;
        return count;
    }

    MenuEntry Entry(size_t index) {
        EntryBuilder builder;
        if (const auto lines = EntryLines(index))
            keys_.ForEachLine(
                *lines,
                [&](std::u16string_view key, const auto& value) {
                    if (!builder.Key(key, value)) leftOut_ = leftOut_ || audit_;
                    return true;
                },
                [&](std::string_view) { leftOut_ = leftOut_ || audit_; });
        MenuEntry entry = builder.Entry();
        leftOut_ = leftOut_ || (audit_ && builder.ReadInPart());
        return entry;
    }

    // For the full load, once its `count` entries are built: whether the file holds
    // anything they did not take.
    bool LeftOut(size_t count) {
        if (leftOut_) return true;
        for (size_t index = count; index < entries_.size(); ++index)
            if (entries_[index] && keys_.HoldsAnything(*entries_[index])) return true;
        if (system_) {
            // Anything but the first COUNT, wherever it stands.
            bool counted = false;
            keys_.ForEachLine(
                *system_,
                [&](std::u16string_view key, const auto&) {
                    if (counted || key != u"COUNT") leftOut_ = true;
                    counted = true;
                    return !leftOut_;
                },
                [&](std::string_view) { leftOut_ = true; });
        }
        return leftOut_;
    }

    FileBytes& File() { return file_; }

    // Sets the head of `entry` (its preset, key and style) from entry `index`'s section.
    void ReadHead(size_t index, MenuEntry& entry) {
        EntryBuilder builder;
        if (const auto lines = EntryLines(index))
            keys_.ForEach(*lines,
                          [&](std::u16string_view key, const auto& value) { return builder.HeadKey(key, value); });
        builder.Head(entry);
    }

private:
    // The first section of a name counts; sections the menu does not use are left aside.
    void AddSection(std::string_view name, std::string_view lines) {
        bool used = false;
        if (name == "SYSTEM") {  // kSystemSection, folded
            used = !system_;
            if (used) system_ = lines;
        } else if (const auto index = EntryIndexOf(name)) {
            if (entries_.size() <= *index) entries_.resize(*index + 1);
            used = !entries_[*index];
            if (used) entries_[*index] = lines;
        }
        if (audit_ && !used && !leftOut_) leftOut_ = keys_.HoldsAnything(lines);
    }

    std::optional<std::string_view> EntryLines(size_t index) const {
        return index < entries_.size() ? entries_[index] : std::nullopt;
    }

    // Whether entry `index`'s section is there with its TEXT or its KEY, which every save writes.
    bool HoldsEntry(size_t index) {
        const auto lines = EntryLines(index);
        bool holds = false;
        if (lines)
            keys_.ForEach(*lines, [&](std::u16string_view key, const auto&) {
                holds = key == u"TEXT" || key == u"KEY";
                return !holds;
            });
        return holds;
    }

    FileBytes file_;
    bool audit_;
    bool leftOut_ = false;
    std::optional<std::string_view> system_;
    std::vector<std::optional<std::string_view>> entries_;  // by index
    profile::SectionReader keys_;                           // reads views of file_: declared after it
};

// One section as a document of its own: sections written one after another give the
// same file as one document written key by key, at a cost that grows with the entry.
std::string EntryText(size_t index, const MenuEntry& entry) {
    profile::IniDocument section;
    std::u16string name = SectionName(index);
    section.Set(name, u"TEXT", entry.Text);
    section.Set(name, u"GROUP", entry.Group);
    section.Set(name, u"TITLE", entry.Title);
    section.Set(name, u"VERSION", SingleText(entry.Version));
    section.Set(name, u"KEY", entry.Key);
    for (int k = 0; k < kParameterSlots; ++k) {
        if (!entry.Parameter[k].empty()) section.Set(name, ParameterKey(k), entry.Parameter[k]);
        if (entry.FlagUse[k]) section.Set(name, FlagUseKey(k), u"True");
    }
    section.Set(name, u"INSERT POSITION", NumberToText(entry.InsertPosition));
    section.Set(name, u"CONTEXT", NumberToText(entry.Context));
    section.Set(name, u"FLAG NEW WINDOW", NumberToText(entry.OpenMode));
    section.Set(name, u"STYLE", entry.Style);
    return section.Serialize();
}

// A value as the window shows it, with its key in the file: the entry's name, a parameter
// by the name its preset gives it.
std::u16string ValueName(const MenuEntry& entry, const std::u16string& key) {
    if (key == u"TEXT") return u"名前 (TEXT)";
    constexpr std::u16string_view kParameter = u"PARAMETER ";
    if (key.starts_with(kParameter)) {
        bool notFound = false;
        const StringGrid sheet = GetPresetSheet(entry.Group, entry.Title, notFound);
        const auto slot = FourDigitNumber(std::u16string_view(key).substr(kParameter.size()));
        const int32_t column = slot ? 2 + 2 * static_cast<int32_t>(*slot) : -1;
        if (!notFound && column >= 0 && column < sheet.Columns() && 11 < sheet.Rows() && !sheet(column, 11).empty())
            return u"パラメータ「" + sheet(column, 11) + u"」(" + key + u")";
    }
    return u" " + key;
}

// Whether `bytes` hold at least one character beyond ASCII and are well-formed UTF-8 all
// through: text in the code page beyond ASCII almost never is.
bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = lead < 0x80                   ? 1
                              : lead >= 0xC2 && lead < 0xE0 ? 2
                              : lead >= 0xE0 && lead < 0xF0 ? 3
                              : lead >= 0xF0 && lead < 0xF5 ? 4
                                                            : 0;
        if (length == 0 || i + length > bytes.size()) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto trail = static_cast<unsigned char>(bytes[i + k]);
            if ((trail & 0xC0) != 0x80) return false;
            code = (code << 6) | (trail & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) return false;
        beyondAscii = beyondAscii || length > 1;
        i += length;
    }
    return beyondAscii;
}

}  // namespace

std::u16string MenuFileName() { return DataFolder + u"/Menu" + (LauncherMode ? u"Launcher" : u"") + u".INI"; }

void ReadMenuFile(const std::u16string& file) { ReadMenuFileChecked(file); }

MenuFileCheck ReadMenuFileChecked(const std::u16string& file) {
    MenuFileReader reader(file, MenuFileReader::Depth::FullLoad);
    const size_t count = reader.Count();
    std::vector<MenuEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) entries.push_back(reader.Entry(i));
    MenuFileCheck check{reader.File().error, {}, reader.LeftOut(count), count};
    check.bytes = std::move(reader.File().bytes);
    check.writtenInUtf8 = IsUtf8BeyondAscii(check.bytes);
    if (count > 0) Menus = std::move(entries);
    return check;
}

int ReadMenuFileForRequest(const std::u16string& file, int16_t index) {
    Menus.clear();
    MenuFileReader reader(file);
    if (reader.File().error == ENOENT) return 0;
    if (reader.File().error != 0) return reader.File().error;
    Menus.resize(reader.Count());
    // The entry the request runs; an index outside the menu names none.
    const size_t requested = index >= 0 ? static_cast<size_t>(index) : Menus.size();
    for (size_t i = 0; i < Menus.size(); ++i) {
        if (i == requested)
            Menus[i] = reader.Entry(i);
        else
            reader.ReadHead(i, Menus[i]);
    }
    if (requested >= Menus.size() || Menus[requested].Style != u"BAT") return 0;
    for (int k = 0; k < kParameterSlots; ++k) {
        if (!Menus[requested].FlagUse[k]) continue;
        const int16_t member = FindMenuIndex(u"Context_" + Menus[requested].Parameter[k]);
        if (member >= 0) Menus[member] = reader.Entry(static_cast<size_t>(member));
    }
    return 0;
}

void RebuildBatchSlots(MenuEntry& group) {
    group.Parameter.fill(u"");
    group.FlagUse.fill(false);
    if (group.Key.empty()) return;
    const TreeModel& tree = TreeMenu();
    TreeNode* node = tree.Find(group.Key);
    if (!node) return;
    // A group holds 50 slots; drag and drop can put more members under it, and those
    // beyond the 50th are not stored as members.
    int slot = 0;
    for (TreeNode* member : tree.Nodes()) {
        if (slot == kParameterSlots) break;
        if (member->Parent() != node) continue;
        group.Parameter[slot] = GetField(member->Key(), u"_", 1, true);
        group.FlagUse[slot] = true;
        ++slot;
    }
}

namespace {

std::string SystemText() {
    profile::IniDocument system;
    system.Set(kSystemSection, u"COUNT", NumberToText(static_cast<double>(Menus.size())));
    return system.Serialize();
}

// Entry `index` of Menus as a save writes it, without changing Menus: a batch group's slots
// are what the save takes from the menu tree (then held in `group`).
const MenuEntry& EntryAsSaved(size_t index, MenuEntry& group) {
    if (Menus[index].Style != u"BAT") return Menus[index];
    group = Menus[index];
    RebuildBatchSlots(group);
    return group;
}

constexpr std::u16string_view kNothingSaved =
    u"メニューは保存されていません。メニューファイルと右クリックメニューの登録は何も変更していません。";

}  // namespace

std::string MenuFileText() {
    std::string bytes = SystemText();
    for (size_t i = 0; i < Menus.size(); ++i) {
        if (Menus[i].Style == u"BAT") RebuildBatchSlots(Menus[i]);
        bytes += EntryText(i, Menus[i]);
    }
    return bytes;
}

bool TellMenuFileTooLarge(size_t size) {
    if (size <= kMenuFileLimit) return false;
    // Which entry to shorten: the largest as the save writes it.
    size_t largest = 0;
    size_t largestSize = 0;
    for (size_t i = 0; i < Menus.size(); ++i) {
        MenuEntry group;
        const size_t entrySize = EntryText(i, EntryAsSaved(i, group)).size();
        if (entrySize > largestSize) {
            largest = i;
            largestSize = entrySize;
        }
    }
    auto bytes = [](size_t n) { return NumberToText(static_cast<double>(n)) + u" バイト"; };
    MsgBox(u"メニューファイルが " + bytes(size) + u" になり、読み込める大きさ (" + bytes(kMenuFileLimit) +
               u") を超えるため、書き込めません。いちばん大きい項目はメニュー「" + QuotedName(Menus[largest].Text) +
               u"」(" + bytes(largestSize) + u") です。" + std::u16string(kCrLf) + std::u16string(kNothingSaved) +
               std::u16string(kCrLf) + u"この項目の値を短くしてから、もう一度終了してください。",
           MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

std::optional<UnheldValue> FirstValueTheMenuFileCannotHold() {
    using Text = std::u16string MenuEntry::*;
    constexpr std::pair<std::u16string_view, Text> kHead[] = {{u"TEXT", &MenuEntry::Text},
                                                              {u"GROUP", &MenuEntry::Group},
                                                              {u"TITLE", &MenuEntry::Title},
                                                              {u"KEY", &MenuEntry::Key}};
    std::u16string back;
    // Whether `value` reads back as it is written; `back` is what it reads back as.
    auto held = [&back](const std::u16string& value) {
        if (value.empty()) return true;  // written as nothing, read as nothing
        back = profile::ReadBackValue(value);
        return back == value;
    };
    for (size_t i = 0; i < Menus.size(); ++i) {
        MenuEntry group;
        const MenuEntry* entry = &EntryAsSaved(i, group);
        for (const auto& [key, text] : kHead)
            if (!held(entry->*text))
                return UnheldValue{i, std::u16string(key), FirstChangedCharacter(entry->*text, back)};
        for (int k = 0; k < kParameterSlots; ++k)
            if (!held(entry->Parameter[k]))
                return UnheldValue{i, ParameterKey(k), FirstChangedCharacter(entry->Parameter[k], back)};
        if (!held(entry->Style)) return UnheldValue{i, u"STYLE", FirstChangedCharacter(entry->Style, back)};
    }
    return std::nullopt;
}

bool TellValueTheMenuFileCannotHold() {
    const auto unheld = FirstValueTheMenuFileCannotHold();
    if (!unheld) return false;
    MsgBox(u"メニュー「" + QuotedName(Menus[unheld->entry].Text) + u"」の" +
               ValueName(Menus[unheld->entry], unheld->key) + u" にある文字 " + CharacterText(unheld->character) +
               u" は、メニューファイルにそのまま書き込めません。" + std::u16string(kCrLf) +
               std::u16string(kNothingSaved) + std::u16string(kCrLf) +
               u"この文字を変えてから、もう一度終了してください。",
           MsgButtons::OK, MsgIcon::Exclamation);
    return true;
}

bool WriteMenuFile(const std::u16string& file) {
    std::filesystem::path path = folders::ToPath(file);
    std::error_code ec;
    if (Menus.empty()) {
        std::filesystem::remove(path, ec);
        return !ec;
    }
    // Written whole beside the old file and renamed over it: the old menu stays until
    // the new one is complete.
    return !WriteFileAtomically(path, MenuFileText());
}

}  // namespace kb
