#include "engine/MenuFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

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

namespace kb {
namespace {

constexpr std::u16string_view kSystemSection = u"SYSTEM";
// Section names carry the index in four digits, so no file can hold more entries.
constexpr long long kMaxSections = 10000;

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

std::u16string Decimal(long long value) { return Ascii(std::to_string(value)); }

// The menu file parsed once: a load reads about a hundred keys per entry.
class MenuFileReader {
public:
    explicit MenuFileReader(std::u16string file) : file_(std::move(file)) {
        // Read once per process however often the menu is loaded; a folder, FIFO, device
        // or oversized file in the menu file's place reads as none.
        if (auto document = profile::ReadDocument(folders::ToPath(file_))) document_ = std::move(document);
    }

    // As ReadIniValue reads it: a value that might not fit its read buffer in the ANSI
    // code page (two bytes a character at most) is read through it, to be cut the same.
    std::u16string Read(std::u16string_view section, std::u16string_view key, std::u16string_view fallback) const {
        auto value = document_->Find(section, key);
        if (!value) return std::u16string(fallback);
        if (!FitsReadBuffer(*value)) return ReadIniValue(section, key, fallback, file_);
        return std::move(*value);
    }

    std::unordered_map<std::u16string, std::u16string> SectionValues(std::u16string_view section) const {
        return document_->SectionValues(section);
    }

    // A value that might not fit the read buffer in the ANSI code page (two bytes a
    // character at most).
    static bool FitsReadBuffer(const std::u16string& value) { return value.size() * 2 <= kReadLimitBytes; }

    // Whether the file holds the section at all (a section keeps its TEXT and KEY
    // whenever the program wrote it).
    bool HasSection(std::u16string_view section) const {
        return document_->Find(section, u"TEXT") || document_->Find(section, u"KEY");
    }

private:
    static constexpr size_t kReadLimitBytes = 1022;
    std::u16string file_;
    std::shared_ptr<const profile::IniDocument> document_ = std::make_shared<profile::IniDocument>();
};

MenuEntry ReadEntry(const MenuFileReader& file, const std::u16string& section) {
    // The section's keys in one pass; a value too long for the read buffer still goes
    // through the reader, to be cut as a single read cuts it.
    const auto values = file.SectionValues(section);
    // The keys are written in capitals, which is their case-folded form already.
    auto read = [&](const std::u16string& key, std::u16string_view fallback) -> std::u16string {
        auto it = values.find(key);
        if (it == values.end()) return std::u16string(fallback);
        if (!MenuFileReader::FitsReadBuffer(it->second)) return file.Read(section, key, fallback);
        return it->second;
    };
    MenuEntry entry;
    static const auto keys = [] {
        std::array<std::pair<std::u16string, std::u16string>, kParameterSlots> names;
        for (int k = 0; k < kParameterSlots; ++k) names[k] = {ParameterKey(k), FlagUseKey(k)};
        return names;
    }();
    entry.Text = read(u"TEXT", u"");
    entry.Group = read(u"GROUP", u"");
    entry.Title = read(u"TITLE", u"");
    entry.Version = SingleFrom(read(u"VERSION", u"0.00"));
    entry.Key = read(u"KEY", u"");
    for (int k = 0; k < kParameterSlots; ++k) {
        entry.Parameter[k] = read(keys[k].first, u"");
        entry.FlagUse[k] = EqualsNoCase(read(keys[k].second, u"FALSE"), u"True");
    }
    entry.PresetMissing = false;
    entry.InsertPosition = Int16From(read(u"INSERT POSITION", u"0")).value_or(0);
    entry.Context = Int16From(read(u"CONTEXT", u"0")).value_or(0);
    entry.OpenMode = OpenModeFrom(read(u"FLAG NEW WINDOW", u"True"));
    entry.Style = read(u"STYLE", u"URL");
    return entry;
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
    section.Set(name, u"INSERT POSITION", Decimal(entry.InsertPosition));
    section.Set(name, u"CONTEXT", Decimal(entry.Context));
    section.Set(name, u"FLAG NEW WINDOW", Decimal(entry.OpenMode));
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
    // A count beyond the sections the file holds ends at its last section; the
    // sections before it that are missing load with the reading defaults.
    double counted = ParseNumber(reader.Read(kSystemSection, u"COUNT", u"0")).value_or(0);
    long long count = counted >= 1 ? static_cast<long long>(std::min<double>(std::nearbyint(counted), kMaxSections)) : 0;
    while (count > 0 && !reader.HasSection(SectionName(static_cast<size_t>(count - 1)))) --count;
    if (count <= 0) return;
    std::vector<MenuEntry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) entries.push_back(ReadEntry(reader, SectionName(i)));
    Menus = std::move(entries);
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
    system.Set(kSystemSection, u"COUNT", Decimal(static_cast<long long>(Menus.size())));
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
