#include "foundation/Launch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/Processes.h"
#include "foundation/RegistryReaders.h"
#include "foundation/clsFile.h"
#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace kb {
namespace {

// Why `argv` did not start, as the box says it.
std::u16string LaunchMessage(process::LaunchFailure failure, const std::vector<std::string>& argv) {
    switch (failure) {
        case process::LaunchFailure::OutOfMemory: return u"メモリまたはリソースが足りません。";
        case process::LaunchFailure::FileNotFound: return u"ファイルが見つかりません。";
        case process::LaunchFailure::PathNotFound: return u"パスが見つかりません。";
        case process::LaunchFailure::AccessDenied: return u"アクセスは拒否されました。";
        case process::LaunchFailure::BadFormat: return u"不正な形式の実行ファイルです。";
        case process::LaunchFailure::AssociationIncomplete: return u"関連付けが不完全です。";
        case process::LaunchFailure::NoAssociation: return u"関連付けが指定されていません。";
        case process::LaunchFailure::ArgumentsTooLong: {
            // The long argument is the address a program is handed.
            size_t longest = 0;
            for (size_t i = 1; i < argv.size(); ++i) longest = std::max(longest, argv[i].size());
            return u"アドレスが長すぎるため (" + NumberToText(static_cast<double>(longest)) + u" バイト)、プログラム " +
                   FromUtf8(argv.empty() ? std::string() : argv[0]) + u" を起動できません。";
        }
        case process::LaunchFailure::CannotOpen: break;
    }
    return u"ファイルを開けません。";
}

// `argv`: what was started.
bool Report(const process::Launch& launch, bool showError, const std::vector<std::string>& argv) {
    if (launch) return true;
    if (showError)
        MsgBox(LaunchMessage(*launch.failure, argv), MsgButtons::OK, MsgIcon::Critical, 1,
               std::u16string(kLaunchErrorTitle));
    return false;
}

std::filesystem::path WorkingFolder(std::u16string_view folder) {
    if (!folder.empty()) return folders::ToPath(folder);
    const char* windir = std::getenv("windir");
    return windir ? std::filesystem::path(windir) : std::filesystem::path();
}

// A program to start, when `file` names one: a file with the execute bit, or a bare name
// found in PATH.
std::optional<std::filesystem::path> ProgramOf(std::u16string_view file, const std::filesystem::path& workingFolder) {
    std::string name = ToUtf8(file);
    if (name.find('/') == std::string::npos)
        if (auto found = process::FindInPath(name)) return found;
    std::filesystem::path path(name);
    if (path.is_relative() && !workingFolder.empty()) path = workingFolder / path;
    if (process::IsProgramFile(path)) return path;
    return std::nullopt;
}

// Starts `file` with `arguments` when it is a program, else opens it with its associated
// program (the arguments are not passed then).
bool Launch(std::u16string_view file, const std::vector<std::u16string>& arguments, std::u16string_view folder,
            bool showError) {
    std::filesystem::path workingFolder = WorkingFolder(folder);
    if (auto program = ProgramOf(file, workingFolder)) {
        std::vector<std::string> argv{program->string()};
        for (const auto& argument : arguments) argv.push_back(ToUtf8(argument));
        return Report(process::StartProgram(argv, workingFolder), showError, argv);
    }
    // The Windows file manager started with an address or a file opens it with its
    // associated program; Linux has no such program, the opener stands in for it.
    const bool explorer =
        !arguments.empty() && (EqualsNoCase(file, u"Explorer") || EqualsNoCase(file, u"explorer.exe"));
    const std::string target = ToUtf8(explorer ? std::u16string_view(arguments[0]) : file);
    return Report(process::OpenWithAssociatedProgram(target, workingFolder), showError, {"xdg-open", target});
}

}  // namespace

bool LaunchApplication_by_File(WindowHandle, std::u16string_view file, std::u16string_view parameters,
                               std::u16string_view folder, bool showError) {
    return Launch(Unquote(file), process::SplitCommandLine(parameters), folder, showError);
}

bool StartProgramReported(const std::vector<std::u16string>& argv) {
    std::vector<std::string> args;
    for (const auto& arg : argv) args.push_back(ToUtf8(arg));
    return Report(process::StartProgram(args), true, args);
}

std::u16string TextEditorPath() {
    bool failed = false;
    std::u16string path = RegReadString(HKEY_CURRENT_USER, kSettingsKey, kTextEditorValue, failed);
    if (!failed) return path;
    return folders::FromPath(folders::ProgramFilesFolder()) + u"/WZ EDITOR 6/wzeditor.exe";
}

void OpenInTextEditor(WindowHandle, std::u16string_view file, bool closeFirst, bool useEditor) {
    if (!useEditor) {
        Launch(file, {}, u"", true);
        return;
    }
    if (closeFirst) {
        clsFile paths;
        CloseWindowByTitle(paths.Name(file) + u" - WZ6(sdi) / " + paths.Path(file));
    }
    std::u16string editor = TextEditorPath();
    if (!process::IsProgramFile(folders::ToPath(editor))) {
        MsgBox(u"指定された実行ファイル " + editor +
                   u" は、存在しません。起動したいアプリのインストール先を確認して下さい。",
               MsgButtons::OK, MsgIcon::Critical, 1, std::u16string(kLaunchErrorTitle));
        return;
    }
    Launch(editor, {std::u16string(file), u"/sdi"}, u"", true);
}

bool PassUrlToBrowserApp(std::u16string_view exePath, std::u16string_view titlePattern, std::u16string_view address) {
    bool running = !exePath.empty() && GetProcessIdByExeName(clsFile().Name(exePath)) != -1;

    if (running || exePath.empty()) {
        LongArray windows = FindWindowsLike(u"", titlePattern);
        if (windows.HasElements()) {
            for (int32_t child : GetChildWindows(windows[0]))
                if (GetWindowClassName(child) == u"ThunderRT6TextBox") return windows::SendSetText(child, address);
        }
        // The running browser's window is out of reach: starting it again with the
        // address hands the address to it as well.
        if (exePath.empty()) return false;
    }
    // An empty address is no argument at all: the browser starts with "/url" alone.
    std::vector<std::string> argv{ToUtf8(exePath), "/url"};
    if (!address.empty()) argv.push_back(ToUtf8(address));
    return Report(process::StartProgram(argv), true, argv);
}

}  // namespace kb
