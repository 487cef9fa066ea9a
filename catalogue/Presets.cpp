/*
 * Maps a menu's group and title to a built-in preset sheet. kKeys, expanded from the preset table,
 * pairs each catalogue key with its procedure. Every procedure calls SheetLines with its
 * identifier; SheetLines finds the embedded description, builds it through
 * catalogue::BuildSheetLines, resolving includes among the other embedded sheets, and returns its
 * lines. GetPresetSheet finds the key with FindKey, runs the procedure and splits the lines into a
 * grid with AssembleSheet. A missing key and an unsound sheet both end with notFound set.
 */
#include "catalogue/Presets.h"

#include <algorithm>

#include "catalogue/EmbeddedSheets.h"
#include "catalogue/PresetProcedures.h"
#include "catalogue/SheetBuilder.h"
#include "foundation/Common.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

// The table's rows, in its order, which is the order in which the index compares them.
constexpr CatalogueKey kKeys[] = {
#define KB_PRESET(identifier, key) {key, Preset_##identifier},
#include "catalogue/PresetTable.def"
#undef KB_PRESET
};

// A linear scan over every embedded sheet; the first matching identifier wins.
std::optional<std::string_view> EmbeddedText(std::string_view id) {
    for (const auto& sheet : catalogue::EmbeddedSheets())
        if (sheet.id == id) return sheet.text;
    return std::nullopt;
}

// The index entry of group & " " & title, compared exactly, without building the key.
const CatalogueKey* FindKey(std::u16string_view group, std::u16string_view title) {
    // Checks the length first, which fixes where the suffix must start, then the prefix, the blank
    // and the suffix. Group "Google" and title "Search" match only a key of 6 + 1 + 6 = 13 units
    // that reads "Google Search".
    for (const auto& entry : kKeys)
        if (entry.key.size() == group.size() + 1 + title.size() && entry.key.starts_with(group) &&
            entry.key[group.size()] == u' ' && entry.key.ends_with(title))
            return &entry;
    return nullptr;
}

}  // namespace

// Each preset's procedure reads its sheet.
#define KB_PRESET(identifier, key) \
    StringArray Preset_##identifier() { return SheetLines(#identifier); }
#include "catalogue/PresetTable.def"
#undef KB_PRESET

std::span<const CatalogueKey> PresetKeyTable() { return kKeys; }

StringArray SheetLines(std::string_view id) {
    auto text = EmbeddedText(id);
    if (!text) return {};
    // An include names another embedded sheet, looked up by its UTF-8 name.
    auto fragments = [](std::u16string_view name) -> std::optional<std::u16string> {
        auto fragment = EmbeddedText(ToUtf8(name));
        if (!fragment) return std::nullopt;
        return FromUtf8(*fragment);
    };
    auto built = catalogue::BuildSheetLines(FromUtf8(id), FromUtf8(*text), fragments);
    // An unsound description yields the same unallocated array as a missing one.
    if (!built.error.empty()) return {};
    return StringArray(std::move(built.lines));
}

StringGrid AssembleSheet(const StringArray& lines) {
    int32_t width = 0;
    for (const auto& line : lines) {
        // A line has its TAB count plus one cells, so "a\tb" has two and an empty line has one.
        auto cells = static_cast<int32_t>(std::count(line.begin(), line.end(), u'\t')) + 1;
        width = std::max(width, cells);
    }
    StringGrid grid(width, lines.Count());
    for (int32_t row = 0; row < lines.Count(); ++row) {
        std::u16string_view line = lines[row];
        int32_t column = 0;
        size_t start = 0;
        while (true) {
            size_t tab = line.find(u'\t', start);
            // When no TAB is left, tab is npos and substr takes the rest of the line.
            grid(column++, row) = std::u16string(line.substr(start, tab - start));
            if (tab == std::u16string_view::npos) break;
            start = tab + 1;
        }
    }
    return grid;
}

bool HasBuiltInPreset(std::u16string_view group, std::u16string_view title) { return FindKey(group, title) != nullptr; }

StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound) {
    notFound = false;
    StringArray lines;
    if (const CatalogueKey* entry = FindKey(group, title)) lines = entry->procedure();
    // An unallocated result covers both an absent key and a sheet that failed to build.
    if (StringArrayIsAllocated(lines)) return AssembleSheet(lines);
    notFound = true;
    return {};
}

}  // namespace kb
