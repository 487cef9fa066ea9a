#include "engine/Main.h"

#include <filesystem>
#include <string>

#include "engine/CommandLine.h"
#include "engine/Program.h"
#include "engine/Request.h"
#include "engine/Startup.h"
#include "engine/WindowLink.h"
#include "foundation/BrowserFolders.h"
#include "foundation/NumberText.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorLibrary.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"

namespace kb {

void ReadLauncherSwitch() {
    StartedWithArguments = !CommandLineText().empty();
    if (!FindCommandSwitch(u"/launcher").empty()) {
        LauncherMode = true;
        StartedWithArguments = false;
    }
}

int16_t ReadRequestValues() {
    // The scripts send each page value percent-encoded, so that a value is one token that
    // can never look like a switch; decoding happens only after the switches are read.
    ArgMenu = GetCommandOption(u"/m");
    ArgSelection = PercentDecodeUtf8(GetCommandOption(u"/ps"));
    ArgPageUrl = PercentDecodeUtf8(GetCommandOption(u"/pu"));
    ArgLink = PercentDecodeUtf8(GetCommandOption(u"/pl"));
    ArgTitle = PercentDecodeUtf8(GetCommandOption(u"/pt"));
    ArgEvent = PercentDecodeUtf8(GetCommandOption(u"/e"));
    // A Run line of this build names its entry's identity; one of an earlier build does not.
    if (!FindCommandSwitch(u"/id").empty())
        ArgIdentity = GetCommandOption(u"/id");
    else
        ArgIdentity.reset();
    ArgBatch = GetCommandOption(u"/batch");
    return MenuNumberOf(ArgMenu);
}

void ResolveBrowserPaths() {
    struct Browser {
        std::u16string* path;
        const char16_t* code;
        const char16_t* file;
    };
    const Browser browsers[] = {{&IeExePath, u"IE", u"iexplore.exe"},
                                {&FirefoxExePath, u"FF", u"firefox.exe"},
                                {&OperaExePath, u"OP", u"launcher.exe"},
                                {&VivaldiExePath, u"VV", u"vivaldi.exe"},
                                {&ChromeExePath, u"GC", u"chrome.exe"}};
    for (const auto& b : browsers) {
        *b.path = GetBrowserExePath(b.code, b.file);
        std::error_code ec;
        if (!std::filesystem::exists(folders::ToPath(*b.path), ec)) b.path->clear();
    }
}

bool IsRequestCommandLine(int argc, char** argv) {
    SetCommandLineArguments(argc, argv);
    const std::u16string menu = GetCommandOption(u"/m");
    return NamesNoPossibleEntry(menu) || MenuNumberOf(menu) != -1;
}

int Main(int argc, char** argv, WindowLink* window) {
    if (window) ConnectWindow(window);
    ConnectWebClass();
    SetCommandLineArguments(argc, argv);
    // A request that cannot start leaves its script an empty hand-over file, not the previous
    // request's address; the file is found through no conversion that the checks below
    // could find wanting.
    const int16_t request = MenuNumberOf(GetCommandOption(u"/m"));
    // A folder path that is not UTF-8 cannot pass through the program's texts unchanged:
    // the program would look for its menu and write its files in another folder.
    if (auto variable = folders::VariableNotUtf8()) {
        EmptyHandOverBeforeStart(request);
        MsgBox(u"環境変数 " + FromUtf8(*variable) + u" のフォルダのパスがUTF-8ではないため、起動できません。", MsgButtons::OK,
               MsgIcon::Critical);
        return 1;
    }
    // Without the code page's converters the menu, the settings and the registry would read
    // as nothing beyond ASCII: a load would drop every entry as unnamed and a save write over
    // them.
    if (auto error = CodePageUnavailable()) {
        EmptyHandOverBeforeStart(request);
        // iconv says EINVAL for a conversion it does not know: its module is not where the
        // system looks, or cannot be loaded.
        const std::u16string why = error == std::errc::invalid_argument
                                       ? u"システムの CP932 の変換モジュール (glibc の gconv) がないか、開けません"
                                       : Reason(error);
        MsgBox(u"文字コード CP932 の変換を使えないため (" + why + u")、起動できません。", MsgButtons::OK,
               MsgIcon::Critical);
        return 1;
    }
    ReadLauncherSwitch();
    // A request for an entry that cannot exist touches nothing, not even another entry's
    // hand-over file, and never opens the editor.
    if (NamesNoPossibleEntry(GetCommandOption(u"/m"))) return 1;
    // The window's load runs in the request role too, but only as far as it is seen from
    // outside.
    MenuRunMode = request != -1;
    // The editor's window exists, hidden, before the start-up runs its load; a request
    // never loads the editor library unless it must show a box.
    const bool windowStarted = !MenuRunMode && editor_library::StartEditor(argc, argv);
    try {
        // Read before the start-up: a request's start may already refuse it, and the refusal
        // names the click by its page data.
        const int16_t menuNumber = ReadRequestValues();
        InitializeApplication();
        if (menuNumber != -1) app::EndProgram(ServeMenuRequest(menuNumber) ? 0 : 1);
        ResolveBrowserPaths();
        if (!windowStarted) return 1;
        return editor_library::RunEditor();
    } catch (const app::ProgramEnded& ended) {
        // The editor's host ends the program by unwinding to here, maybe before its window
        // ever ran.
        if (windowStarted) editor_library::EndEditor(ended.exitCode);
        return ended.exitCode;
    }
}

}  // namespace kb
