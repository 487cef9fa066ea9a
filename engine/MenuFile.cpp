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

// Reads a section's key as the settings reader would: the fallback when it is missing.
struct ValueReader {
    const SectionValues& values;
    std::u16string operator()(const std::u16string& key, std::u16string_view fallback) const {
        auto it = values.find(key);
        if (it == values.end()) return profile::FitReadBuffer(std::u16string(fallback), kReadBuffer);
        return profile::FitReadBuffer(it->second, kReadBuffer);
    }
};

// What a request needs of every entry: the preset it names, its node key and whether it
// is a batch group (the notice about vanished presets and the batch look-ups).
constexpr std::u16string_view kHeadKeys[] = {u"GROUP", u"TITLE", u"KEY", u"STYLE"};
template <typename Read>  // Read(key, fallback) as ValueReader
void ReadEntryHead(const Read& read, MenuEntry& entry) {
    entry.Group = read(u"GROUP", u"");
    entry.Title = read(u"TITLE", u"");
    entry.Key = read(u"KEY", u"");
    entry.Style = read(u"STYLE", u"URL");
}

// The keys are written in capitals, which is their case-folded form already.
MenuEntry EntryFrom(const SectionValues& values) {
    const ValueReader read{values};
    MenuEntry entry;
    // A section holds a few of the slots' hundred keys: its own keys are read for the slot
    // they name (a missing slot keeps the empty text and False it starts with).
    struct Slot {
        size_t index;
        bool flag;  // FLAG USE, else PARAMETER
    };
    auto slotOf = [](std::u16string_view key) -> std::optional<Slot> {
        for (const auto& [prefix, flag] : {std::pair{std::u16string_view(u"PARAMETER "), false},
                                           std::pair{std::u16string_view(u"FLAG USE "), true}}) {
            if (key.size() != prefix.size() + 4 || !key.starts_with(prefix)) continue;
            size_t index = 0;
            for (char16_t c : key.substr(prefix.size())) {
                if (c < u'0' || c > u'9') return std::nullopt;
                index = index * 10 + static_cast<size_t>(c - u'0');
            }
            // As ParameterKey and FlagUseKey write them: four digits.
            if (index < kParameterSlots) return Slot{index, flag};
        }
        return std::nullopt;
    };
    ReadEntryHead(read, entry);
    entry.Text = read(u"TEXT", u"");
    entry.Version = SingleFrom(read(u"VERSION", u"0.00"));
    for (const auto& [key, value] : values) {
        const auto slot = slotOf(key);
        if (!slot) continue;
        std::u16string text = profile::FitReadBuffer(value, kReadBuffer);
        if (slot->flag)
            entry.FlagUse[slot->index] = EqualsNoCase(text, u"True");
        else
            entry.Parameter[slot->index] = std::move(text);
    }
    entry.PresetMissing = false;
    entry.InsertPosition = Int16From(read(u"INSERT POSITION", u"0")).value_or(0);
    entry.Context = Int16From(read(u"CONTEXT", u"0")).value_or(0);
    entry.OpenMode = OpenModeFrom(read(u"FLAG NEW WINDOW", u"True"));
    return entry;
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
    const std::vector<profile::ScannedSection> sections = profile::ScanSections(read.bytes);
    // The entries' sections by index, any other by name.
    std::vector<std::optional<std::string_view>> entryLines;
    std::unordered_map<std::string_view, std::string_view> otherLines;
    for (const auto& section : sections) {
        if (auto i = SectionIndex(section.name)) {
            if (entryLines.size() <= *i) entryLines.resize(*i + 1);
            entryLines[*i] = section.lines;
        } else {
            otherLines.emplace(section.name, section.lines);
        }
    }
    auto lines = [&](size_t i) { return i < entryLines.size() ? entryLines[i] : std::nullopt; };
    auto find = [&](std::u16string_view name) -> std::optional<std::string_view> {
        const std::string folded = profile::FoldedName(name);
        if (auto i = SectionIndex(folded)) return lines(*i);
        auto it = otherLines.find(folded);
        return it == otherLines.end() ? std::nullopt : std::optional(it->second);
    };
    profile::SectionReader reader;
    // A missing key reads as the fallback, as ValueReader gives it.
    auto value = [](std::optional<std::u16string>& found, std::u16string_view fallback) {
        return profile::FitReadBuffer(found ? std::move(*found) : std::u16string(fallback), kReadBuffer);
    };
    auto full = [&](size_t i) {
        const auto section = lines(i);
        return EntryFrom(section ? reader.Values(*section) : SectionValues{});
    };

    std::optional<std::u16string> countText;
    if (const auto system = find(kSystemSection)) {
        constexpr std::u16string_view kCount[] = {u"COUNT"};
        reader.Find(*system, kCount, &countText, 1);
    }
    const size_t count = EntryCount(value(countText, u"0"), [&](const std::u16string& name) {
        constexpr std::u16string_view kWritten[] = {u"TEXT", u"KEY"};
        std::optional<std::u16string> found[2];
        if (const auto lines = find(name)) reader.Find(*lines, kWritten, found, 2);
        return found[0] || found[1];
    });
    Menus.resize(count);
    constexpr size_t kHeads = std::size(kHeadKeys);
    std::optional<std::u16string> head[kHeads];
    auto readHead = [&](std::u16string_view key, std::u16string_view fallback) {
        const size_t k = static_cast<size_t>(std::find(kHeadKeys, kHeadKeys + kHeads, key) - kHeadKeys);
        return value(head[k], fallback);
    };
    for (size_t i = 0; i < count; ++i) {
        for (auto& h : head) h.reset();
        if (const auto section = lines(i)) reader.Find(*section, kHeadKeys, head, kHeads);
        ReadEntryHead(readHead, Menus[i]);
        // A batch group's slots name its members, which the batch look-ups need.
        if (Menus[i].Style == u"BAT" || i == static_cast<size_t>(index)) Menus[i] = full(i);
    }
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

bool WriteMenuFile(const std::u16string& file) {
    std::filesystem::path path = folders::ToPath(file);
    std::error_code ec;
    if (Menus.empty()) {
        std::filesystem::remove(path, ec);
        return !ec;
    }
    profile::IniDocument system;
    system.Set(kSystemSection, u"COUNT", NumberToText(static_cast<double>(Menus.size())));
    std::string bytes = system.Serialize();
    for (size_t i = 0; i < Menus.size(); ++i) {
        if (Menus[i].Style == u"BAT") RebuildBatchSlots(Menus[i]);
        bytes += EntryText(i, Menus[i]);
    }
    // Written whole beside the old file and renamed over it: the old menu stays until
    // the new one is complete.
    return !WriteFileAtomically(path, bytes);
}

void LoadMenus(const std::u16string& fileName, int16_t mode) {
    // The full load starts from an empty menu and a tree holding only "Root".
    if (mode == 0) ResetMenuTree();
    ReadMenuFile(fileName.empty() ? MenuFileName() : fileName);
    if (mode == 0) LoadMenuTree();
}

bool SaveMenus(const std::u16string& fileName) {
    bool written = WriteMenuFile(fileName.empty() ? MenuFileName() : fileName);
    // The marker values and script numbers name entries by their index in the file: when
    // the new file could not take the old one's place, they stay as they were too.
    if (written) RegisterMenus();
    return written;
}

}  // namespace kb
