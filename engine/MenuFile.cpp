#include "engine/MenuFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MainWindowTrees.h"
#include "engine/MenuRegistration.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CaseFold.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/SafeFile.h"

namespace kb {
namespace {

constexpr std::u16string_view kSystemSection = u"SYSTEM";
// Section names carry the index in four digits, so no file can hold more entries.
constexpr long long kMaxSections = 10000;

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string SectionName(size_t index) { return u"MENU_" + PadLeftFixed(static_cast<int64_t>(index), u"0", 4); }
// The index whose SectionName folds to `folded` (as profile::FoldedName gives it), if any.
std::optional<size_t> SectionIndex(std::string_view folded) {
    constexpr std::string_view kPrefix = "MENU_";
    if (folded.size() != kPrefix.size() + 4 || !folded.starts_with(kPrefix)) return std::nullopt;
    size_t index = 0;
    for (char c : folded.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return index;
}
std::u16string ParameterKey(int slot) { return u"PARAMETER " + PadLeftFixed(slot, u"0", 4); }
std::u16string FlagUseKey(int slot) { return u"FLAG USE " + PadLeftFixed(slot, u"0", 4); }

// A number as a 16-bit or 32-bit conversion reads it (halves to even); nothing for a text
// that is not a number or a number out of range (a hand-edited file may hold any).
std::optional<int16_t> Int16From(const std::u16string& text) {
    auto value = ParseNumber(text);
    return value ? RoundToInt16(*value) : std::nullopt;
}

float SingleFrom(const std::u16string& text) {
    auto value = ParseNumber(text);
    return value && std::abs(*value) <= std::numeric_limits<float>::max() ? static_cast<float>(*value) : 0.0f;
}

// The shortest decimal text with at most 7 significant digits, "." as the point (a
// single's shortest exact form may need nine).
std::u16string SingleText(float value) {
    if (value == 0.0f || !std::isfinite(value)) return u"0";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return Ascii(text);
}

// "FLAG NEW WINDOW": a number is the open mode itself; of other texts, only "True"
// (letter case counting) means a new window.
int32_t OpenModeFrom(const std::u16string& text) {
    if (auto number = ParseNumber(text)) return RoundToInt32(*number).value_or(OpenMode::SameWindow);
    return text == u"True" ? OpenMode::NewWindow : OpenMode::SameWindow;
}

// A value as a read into the settings reader's buffer gives it back.
constexpr size_t kReadBuffer = 1023;

using SectionValues = std::unordered_map<std::u16string, std::u16string>;

// The menu file parsed once: a load reads about a hundred keys per entry.
class MenuFileReader {
public:
    explicit MenuFileReader(const std::u16string& file) {
        // Read once per process however often the menu is loaded; a folder, FIFO, device
        // or oversized file in the menu file's place reads as none.
        if (auto document = profile::ReadDocument(folders::ToPath(file))) document_ = std::move(document);
    }

    std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) const {
        return profile::FitReadBuffer(document_->Find(section, key).value_or(std::u16string(fallback)), kReadBuffer);
    }

    SectionValues Values(std::u16string_view section) const { return document_->SectionValues(section); }

    // Whether the file holds the section at all (a section keeps its TEXT and KEY
    // whenever the program wrote it).
    bool HasSection(std::u16string_view section) const {
        return document_->Find(section, u"TEXT") || document_->Find(section, u"KEY");
    }

private:
    std::shared_ptr<const profile::IniDocument> document_ = std::make_shared<profile::IniDocument>();
};

// An entry built from its section's keys as they come (case-folded names; the first of a
// key counts, keys it does not know are left aside); a missing key reads as the settings
// reader's fallback. The keys are written in capitals, which is their folded form already.
class EntryBuilder {
public:
    // `value()` gives the key's value; it is asked only for a key the entry takes.
    template <typename Value>
    void Key(std::u16string_view key, const Value& value) {
        if (const auto field = std::find(std::begin(kFields), std::end(kFields), key); field != std::end(kFields)) {
            auto& found = fields_[static_cast<size_t>(field - std::begin(kFields))];
            if (!found) found = value();
            return;
        }
        const auto slot = SlotOf(key);
        if (!slot || slotSeen_[slot->flag][slot->index]) return;
        slotSeen_[slot->flag][slot->index] = true;
        std::u16string text = profile::FitReadBuffer(value(), kReadBuffer);
        if (slot->flag)
            entry_.FlagUse[slot->index] = EqualsNoCase(text, u"True");
        else if (!text.empty())
            entry_.Parameter[slot->index] = std::move(text);
    }

    // What a request needs of every entry: the preset it names, its node key and whether
    // it is a batch group (the notice about vanished presets and the batch look-ups).
    static constexpr std::u16string_view kHeadKeys[] = {u"GROUP", u"TITLE", u"KEY", u"STYLE"};
    void Head(MenuEntry& entry) { ReadHead(entry); }

    MenuEntry Entry() {
        ReadHead(entry_);
        entry_.Text = Read(Field::Text, u"");
        entry_.Version = SingleFrom(Read(Field::Version, u"0.00"));
        entry_.PresetMissing = false;
        entry_.InsertPosition = Int16From(Read(Field::InsertPosition, u"0")).value_or(0);
        entry_.Context = Int16From(Read(Field::Context, u"0")).value_or(0);
        entry_.OpenMode = OpenModeFrom(Read(Field::OpenMode, u"True"));
        return std::move(entry_);
    }

private:
    enum class Field { Text, Group, Title, Version, Key, InsertPosition, Context, OpenMode, Style };
    static constexpr std::u16string_view kFields[] = {
        u"TEXT", u"GROUP", u"TITLE", u"VERSION", u"KEY", u"INSERT POSITION", u"CONTEXT", u"FLAG NEW WINDOW", u"STYLE"};
    struct Slot {
        size_t index;
        bool flag;  // FLAG USE, else PARAMETER
    };
    // The slot a key names, as ParameterKey and FlagUseKey write them: four digits.
    static std::optional<Slot> SlotOf(std::u16string_view key) {
        for (const auto& [prefix, flag] : {std::pair{std::u16string_view(u"PARAMETER "), false},
                                           std::pair{std::u16string_view(u"FLAG USE "), true}}) {
            if (key.size() != prefix.size() + 4 || !key.starts_with(prefix)) continue;
            size_t index = 0;
            for (char16_t c : key.substr(prefix.size())) {
                if (c < u'0' || c > u'9') return std::nullopt;
                index = index * 10 + static_cast<size_t>(c - u'0');
            }
            if (index < kParameterSlots) return Slot{index, flag};
        }
        return std::nullopt;
    }

    std::u16string Read(Field field, std::u16string_view fallback) {
        auto& found = fields_[static_cast<size_t>(field)];
        return profile::FitReadBuffer(found ? std::move(*found) : std::u16string(fallback), kReadBuffer);
    }
    void ReadHead(MenuEntry& entry) {
        entry.Group = Read(Field::Group, u"");
        entry.Title = Read(Field::Title, u"");
        entry.Key = Read(Field::Key, u"");
        entry.Style = Read(Field::Style, u"URL");
    }

    std::optional<std::u16string> fields_[std::size(kFields)];
    std::array<std::array<bool, kParameterSlots>, 2> slotSeen_{};
    MenuEntry entry_;
};

MenuEntry EntryFrom(const SectionValues& values) {
    EntryBuilder builder;
    for (const auto& item : values) builder.Key(item.first, [&] { return item.second; });
    return builder.Entry();
}

// The number of entries the file holds: COUNT, but a count beyond the sections the file
// holds ends at its last section; the sections before it that are missing load with the
// reading defaults.
template <typename HasSection>
size_t EntryCount(const std::u16string& countText, HasSection hasSection) {
    double counted = ParseNumber(countText).value_or(0);
    long long count = counted >= 1 ? static_cast<long long>(std::min<double>(std::nearbyint(counted), kMaxSections)) : 0;
    while (count > 0 && !hasSection(SectionName(static_cast<size_t>(count - 1)))) --count;
    return count > 0 ? static_cast<size_t>(count) : 0;
}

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

}  // namespace

std::u16string MenuFileName() {
    return DataFolder + u"/Menu" + (LauncherMode ? u"Launcher" : u"") + u".INI";
}

void ReadMenuFile(const std::u16string& file) {
    if (!FileUtil().Existence(file)) return;
    MenuFileReader reader(file);
    const size_t count = EntryCount(reader.Read(kSystemSection, u"COUNT", u"0"),
                                    [&](const std::u16string& name) { return reader.HasSection(name); });
    if (count == 0) return;
    std::vector<MenuEntry> entries;
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i) entries.push_back(EntryFrom(reader.Values(SectionName(i))));
    Menus = std::move(entries);
}

void ReadMenuFileForRequest(const std::u16string& file, int16_t index) {
    Menus.clear();
    if (!FileUtil().Existence(file)) return;
    FileBytes read = ReadPlainFile(folders::ToPath(file));
    if (read.error != 0) return;
    // One pass over the bytes finds the sections; an entry's lines are read for the few
    // keys every entry needs, and in full only where the request needs the whole entry.
    // The entries' sections by index, any other by name; the first of a name counts.
    std::vector<std::optional<std::string_view>> entryLines;
    std::unordered_map<std::string, std::string_view> otherLines;
    profile::ScanSections(read.bytes, [&](std::string_view name, std::string_view lines) {
        if (auto i = SectionIndex(name)) {
            if (entryLines.size() <= *i) entryLines.resize(*i + 1);
            if (!entryLines[*i]) entryLines[*i] = lines;
        } else {
            otherLines.emplace(name, lines);
        }
    });
    auto lines = [&](size_t i) { return i < entryLines.size() ? entryLines[i] : std::nullopt; };
    auto find = [&](std::u16string_view name) -> std::optional<std::string_view> {
        const std::string folded = profile::FoldedName(name);
        if (auto i = SectionIndex(folded)) return lines(*i);
        auto it = otherLines.find(folded);
        return it == otherLines.end() ? std::nullopt : std::optional(it->second);
    };
    profile::SectionReader reader;
    auto full = [&](size_t i) {
        EntryBuilder builder;
        if (const auto section = lines(i))
            reader.ForEach(*section, [&](std::u16string_view key, const auto& value) {
                builder.Key(key, value);
                return true;
            });
        return builder.Entry();
    };
    auto head = [&](size_t i) {
        constexpr auto& kKeys = EntryBuilder::kHeadKeys;
        std::optional<std::u16string> found[std::size(kKeys)];
        if (const auto section = lines(i)) reader.Find(*section, kKeys, found, std::size(kKeys));
        EntryBuilder builder;
        for (size_t k = 0; k < std::size(kKeys); ++k)
            if (found[k]) builder.Key(kKeys[k], [&] { return std::move(*found[k]); });
        builder.Head(Menus[i]);
    };

    std::optional<std::u16string> countText;
    if (const auto system = find(kSystemSection)) {
        constexpr std::u16string_view kCount[] = {u"COUNT"};
        reader.Find(*system, kCount, &countText, 1);
    }
    const size_t count =
        EntryCount(profile::FitReadBuffer(countText.value_or(u"0"), kReadBuffer), [&](const std::u16string& name) {
            constexpr std::u16string_view kWritten[] = {u"TEXT", u"KEY"};
            std::optional<std::u16string> found[2];
            if (const auto lines = find(name)) reader.Find(*lines, kWritten, found, 2);
            return found[0] || found[1];
        });
    Menus.resize(count);
    for (size_t i = 0; i < count; ++i) {
        head(i);
        if (i == static_cast<size_t>(index)) Menus[i] = full(i);
    }
    // A batch group's slots name its members, which the notice's walk needs when some
    // preset may be gone.
    if (MenuMayHoldVanishedPresets())
        for (size_t i = 0; i < count; ++i)
            if (Menus[i].Style == u"BAT" && i != static_cast<size_t>(index)) Menus[i] = full(i);
    if (index < 0 || static_cast<size_t>(index) >= count || Menus[index].Style != u"BAT") return;
    for (int k = 0; k < kParameterSlots; ++k) {
        if (!Menus[index].FlagUse[k]) continue;
        const int16_t member = FindMenuIndex(u"Context_" + Menus[index].Parameter[k]);
        if (member >= 0) Menus[member] = full(static_cast<size_t>(member));
    }
}

void RebuildBatchSlots(MenuEntry& group) {
    group.Parameter.fill(u"");
    group.FlagUse.fill(false);
    if (group.Key.empty()) return;
    const TreeModel& tree = FormMain::TreeMenu();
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

std::string MenuFileText() {
    profile::IniDocument system;
    system.Set(kSystemSection, u"COUNT", NumberToText(static_cast<double>(Menus.size())));
    std::string bytes = system.Serialize();
    for (size_t i = 0; i < Menus.size(); ++i) {
        if (Menus[i].Style == u"BAT") RebuildBatchSlots(Menus[i]);
        bytes += EntryText(i, Menus[i]);
    }
    return bytes;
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

void LoadMenus(const std::u16string& fileName, int16_t mode) {
    // The full load starts from an empty menu and a tree holding only "Root".
    if (mode == 0) ResetMenuTree();
    const std::u16string file = fileName.empty() ? MenuFileName() : fileName;
    ReadMenuFile(file);
    if (mode == 0) {
        NoteUnreadableMenuFile(file);
        LoadMenuTree();
    }
}

}  // namespace kb
