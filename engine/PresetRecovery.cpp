/*
 * Handles a preset that the catalogue does not hold, treating it as damaged program data.
 * GetPresetSheet asks the catalogue and, when errors are to be shown, passes a miss to
 * OfferMenuReset, which never returns. If the user answers yes, the menu file is first copied
 * aside and then deleted. The registered context-menu entries carrying the marker are removed, the
 * data folder is released and the running edition is started again before this program ends.
 */
#include "engine/PresetRecovery.h"

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/Presets.h"
#include "engine/ContextMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/SafeFile.h"

namespace kb {
namespace {

constexpr std::u16string_view kDamagedData =
    u"データが破損しています。インストールし直すか、Kestrelbayで設定したメニューを初期化して下さい。";
constexpr std::u16string_view kResetQuestion = u"Kestrelbayで設定したメニューを初期化しますか？";

// Starts the running edition's executable anew, as the launcher again in launcher mode.
void RestartProgram() {
    // The executable's name depends on the edition, and the argument list starts with its own full
    // path.
    auto exe = app::ProgramFolder() / (IsDeveloperEdition() ? "KestrelbayVestrum.exe" : "Kesbay.exe");
    std::vector<std::string> argv{exe.string()};
    if (LauncherMode) argv.push_back("/launcher");
    process::StartProgram(argv);
}

}  // namespace

void OfferMenuReset() {
    MsgResult answer = MsgBox(std::u16string(kDamagedData) + std::u16string(kCrLf) + std::u16string(kResetQuestion),
                              MsgButtons::YesNo, MsgIcon::Critical, 2);
    if (answer == MsgResult::Yes) {
        // The menu the user built is kept aside before the reset removes it, and the box
        // says where; a file that cannot be kept stays where it is.
        const std::filesystem::path menuFile = folders::ToPath(MenuFileName());
        const FileBytes menu = ReadPlainFile(menuFile);
        const MenuFileAside aside = KeepMenuFileAside(MenuFileName(), menu.error, menu.bytes);
        if (!aside.failure.empty()) {
            MsgBox(aside.failure + std::u16string(kCrLf) + u"メニューは初期化していません。", MsgButtons::OK,
                   MsgIcon::Critical);
            // The program ends here, before anything below removes the menu file or the registered
            // entries.
            app::EndProgram(1);
        }
        std::error_code ignored;
        // Errors are ignored, so a menu file that is already gone gives the same result.
        std::filesystem::remove(menuFile, ignored);
        // The reset is reported with the kept copy's place only when a copy exists.
        if (!aside.copy.empty())
            MsgBox(u"メニューを初期化しました。" + KeptAsideText(aside.copy), MsgButtons::OK, MsgIcon::Information);
        std::u16string marker = u"ByKestrelbay";
        DeleteMenuExtByMarker(marker);
        // The data folder is let go before the new instance is started.
        LetGoOfDataFolder();
        RestartProgram();
    }
    app::EndProgram(0);
}

StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound, bool showError) {
    StringGrid sheet = GetPresetSheet(group, title, notFound);
    // With showError false, a miss is reported only through notFound.
    if (notFound && showError) OfferMenuReset();
    return sheet;
}

}  // namespace kb
