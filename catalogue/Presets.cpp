#include "catalogue/Presets.h"

#include <algorithm>

#include "catalogue/EmbeddedSheets.h"
#include "catalogue/PresetProcedures.h"
#include "catalogue/SheetBuilder.h"
#include "foundation/Common.h"
#include "platform/CodePage.h"

namespace kb {
namespace {

// In the order in which the index compares them. A preset whose procedure is not built
// yet has no key here, so the index can never call a missing procedure.
constexpr CatalogueKey kKeys[] = {
    {u"任意サイト エンコード無し", Preset_FreeSite_EncodeNon},
    {u"任意サイト シフトJIS", Preset_FreeSite_EncodeSJIS},
    {u"任意サイト UTF-8", Preset_FreeSite_EncodeUTF8},
    {u"任意サイト EUC", Preset_FreeSite_EncodeEUC},
    {u"任意サイト UNICODE", Preset_FreeSite_EncodeUNICODE},
};

std::optional<std::string_view> EmbeddedText(std::string_view id) {
    for (const auto& sheet : catalogue::EmbeddedSheets())
        if (sheet.id == id) return sheet.text;
    return std::nullopt;
}

}  // namespace

std::span<const CatalogueKey> PresetKeyTable() { return kKeys; }

StringArray SheetLines(std::string_view id) {
    auto text = EmbeddedText(id);
    if (!text) return {};
    auto fragments = [](std::u16string_view name) -> std::optional<std::u16string> {
        auto fragment = EmbeddedText(ToUtf8(name));
        if (!fragment) return std::nullopt;
        return FromUtf8(*fragment);
    };
    auto built = catalogue::BuildSheetLines(FromUtf8(id), FromUtf8(*text), fragments);
    if (!built.error.empty()) return {};
    return StringArray(std::move(built.lines));
}

StringGrid AssembleSheet(const StringArray& lines) {
    int32_t width = 0;
    for (const auto& line : lines) {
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
            grid(column++, row) = std::u16string(line.substr(start, tab - start));
            if (tab == std::u16string_view::npos) break;
            start = tab + 1;
        }
    }
    return grid;
}

StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound) {
    notFound = false;
    std::u16string key(group);
    key += u' ';
    key += title;
    StringArray lines;
    for (const auto& entry : kKeys) {
        if (entry.key == key) {
            lines = entry.procedure();
            break;
        }
    }
    if (StringArrayIsAllocated(lines)) return AssembleSheet(lines);
    notFound = true;
    return {};
}

}  // namespace kb
