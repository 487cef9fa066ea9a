#include "catalogue/Presets.h"

#include <algorithm>
#include <filesystem>

#include "catalogue/EmbeddedSheets.h"
#include "catalogue/PresetProcedures.h"
#include "catalogue/SheetBuilder.h"
#include "engine/ContextMenu.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "foundation/Common.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace kb {
namespace {

// In the order in which the index compares them. A preset whose procedure is not built
// yet has no key here, so the index can never call a missing procedure.
constexpr CatalogueKey kKeys[] = {
    {u"Google 検索", Preset_Google_Search},
    {u"Google 検索(com)", Preset_Google_SearchCom},
    {u"Google 類似ページ検索", Preset_Google_Similar},
    {u"Google リンクページ検索", Preset_Google_Links},
    {u"Google ブックマーク追加", Preset_Google_AddBookmark},
    {u"任意サイト エンコード無し", Preset_FreeSite_EncodeNon},
    {u"任意サイト シフトJIS", Preset_FreeSite_EncodeSJIS},
    {u"任意サイト UTF-8", Preset_FreeSite_EncodeUTF8},
    {u"任意サイト EUC", Preset_FreeSite_EncodeEUC},
    {u"任意サイト UNICODE", Preset_FreeSite_EncodeUNICODE},
};

constexpr std::u16string_view kDamagedDataText =
    u"データが破損しています。インストールし直すか、Kestrelbayで設定したメニューを初期化して下さい。"
    u"\r\nKestrelbayで設定したメニューを初期化しますか？";

std::optional<std::string_view> EmbeddedText(std::string_view id) {
    for (const auto& sheet : catalogue::EmbeddedSheets())
        if (sheet.id == id) return sheet.text;
    return std::nullopt;
}

// Starts the running edition's executable anew, as the launcher again in launcher mode.
void RestartProgram() {
    auto exe = app::ProgramFolder() / (IsDeveloperEdition() ? "KestrelbayVestrum.exe" : "Kesbay.exe");
    std::vector<std::string> argv{exe.string()};
    if (LauncherMode) argv.push_back("/launcher");
    process::StartProgram(argv);
}

// The program's data is damaged: offer to reset the menus. Yes removes the menu file the
// program uses and every context-menu entry it registered, and starts the running
// edition anew (in launcher mode again as the launcher); either answer ends the program.
[[noreturn]] void OfferMenuReset() {
    MsgResult answer = MsgBox(std::u16string(kDamagedDataText), MsgButtons::YesNo, MsgIcon::Critical, 2);
    if (answer == MsgResult::Yes) {
        std::error_code ignored;
        std::filesystem::remove(folders::ToPath(MenuFileName()), ignored);
        std::u16string marker = u"ByKestrelbay";
        DeleteMenuExtByMarker(marker);
        RestartProgram();
    }
    app::EndProgram(0);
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

StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound, bool showError) {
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
    if (showError) OfferMenuReset();
    return {};
}

}  // namespace kb
