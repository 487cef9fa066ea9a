/*
 * Loads the editor library on demand and calls it through named entry points, or, once
 * UseWindowProgram has named a window program, shows each box or folder chooser by running that
 * program with "--dialog" and reading its exit code and output. Both sides of that exchange live
 * here: MessageDialogArguments turns a box into arguments, and in the window program
 * MessageFromDialogArguments checks them before RunDialogCommand shows the dialog through QtHost.
 * The shared state g_windowProgram picks the path: while it is set, QtHost and StartEditor never
 * load the library in this process.
 */
#include "platform/EditorLibrary.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/Process.h"

namespace kb::editor_library {
namespace {

constexpr const char* kLibraryName = "libkbeditor.so";
constexpr const char* kDialogSwitch = "--dialog";
constexpr const char* kMessageDialog = "message";
constexpr const char* kFolderDialog = "folder";

std::filesystem::path g_windowProgram;  // its file name; empty in the window program

std::filesystem::path WindowProgram() { return app::ProgramFolder() / g_windowProgram; }

// Dialogs shown by runs of the window program. A run that fails leaves a box to the
// console's default answer, and the folder chooser to no folder.
class WindowProgramDialogs final : public EditorHost {
public:
    explicit WindowProgramDialogs(std::filesystem::path program) : program_(std::move(program)) {}

    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        std::vector<std::string> argv{program_.string(), kDialogSwitch};
        for (auto& argument : MessageDialogArguments(request)) argv.push_back(std::move(argument));
        // Only an exit code equal to one of the request's own buttons counts as the answer;
        // kDialogFailed, a crash or any other code falls through to the console's default answer.
        if (auto finished = process::RunAndWait(program_, argv)) {
            for (MsgResult button : ButtonsOf(request.buttons))
                if (finished->exitCode == static_cast<int>(button)) return button;
        }
        return ConsolePrompt().Show(request);
    }

    std::optional<std::u16string> ChooseFolder(const std::u16string& title) override {
        // The folder comes back whole on standard output; any exit code but kFolderChosen,
        // including the 1 of a cancel, gives no folder.
        auto finished = process::RunAndWait(program_, {program_.string(), kDialogSwitch, kFolderDialog, ToUtf8(title)});
        if (!finished || finished->exitCode != kFolderChosen) return std::nullopt;
        return FromUtf8(finished->output);
    }

private:
    std::filesystem::path program_;
};

// Takes only a whole decimal int, sign allowed: "3" gives 3, while "3x" or "" give nothing.
std::optional<int> NumberArgument(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void* Library() {
    // The initializer runs once per process: a failed dlopen is reported once and the null handle
    // is kept, so later calls never try again.
    static void* handle = [] {
        auto path = (app::ProgramFolder() / kLibraryName).string();
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!h) std::fprintf(stderr, "Kestrelbay: cannot load the editor: %s\n", dlerror());
        return h;
    }();
    return handle;
}

template <typename Fn>
Fn Symbol(const char* name) {
    void* lib = Library();
    // Null when the library did not load or lacks the name, so every caller checks before calling.
    return lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
}

}  // namespace

bool DisplayAvailable() {
    return std::any_of(std::begin(kDisplayVariables), std::end(kDisplayVariables), [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    });
}

std::shared_ptr<EditorHost> QtHost() {
    if (!DisplayAvailable()) return nullptr;
    if (!g_windowProgram.empty()) return std::make_shared<WindowProgramDialogs>(WindowProgram());
    using Factory = EditorHost* (*)();
    auto make = Symbol<Factory>("kb_editor_make_host");
    if (!make) return nullptr;
    // The shared pointer owns the host the library made and deletes it when the last user lets go.
    return std::shared_ptr<EditorHost>(make());
}

bool StartEditor(int argc, char** argv) {
    if (!g_windowProgram.empty()) return false;  // never in this process
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "Kestrelbay: the editor needs a display (DISPLAY or WAYLAND_DISPLAY)\n");
        return false;
    }
    using Start = bool (*)(int, char**);
    auto start = Symbol<Start>("kb_editor_start");
    return start && start(argc, argv);
}

int RunEditor() {
    using Run = int (*)();
    auto run = Symbol<Run>("kb_editor_run");
    // 1 when the library or its entry point is missing.
    return run ? run() : 1;
}

void EndEditor(int exitCode) {
    using End = void (*)(int);
    if (auto end = Symbol<End>("kb_editor_end")) end(exitCode);
}

void UseWindowProgram(std::filesystem::path program) { g_windowProgram = std::move(program); }

int RunWindowProgram(char** argv) {
    const std::filesystem::path program = WindowProgram();
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "Kestrelbay: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}

std::vector<std::string> MessageDialogArguments(const MessageBoxRequest& request) {
    // Five arguments after the dialog name, the enums as their integer values, in the order
    // MessageFromDialogArguments reads them back.
    return {kMessageDialog,
            ToUtf8(request.text),
            ToUtf8(request.title),
            std::to_string(static_cast<int>(request.icon)),
            std::to_string(static_cast<int>(request.buttons)),
            std::to_string(request.defaultButton)};
}

std::optional<MessageBoxRequest> MessageFromDialogArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() != 6 || arguments[0] != kMessageDialog) return std::nullopt;
    const auto icon = NumberArgument(arguments[3]);
    const auto buttons = NumberArgument(arguments[4]);
    const auto defaultButton = NumberArgument(arguments[5]);
    if (!icon || !buttons || !defaultButton) return std::nullopt;
    constexpr MsgIcon kIcons[] = {MsgIcon::None, MsgIcon::Critical, MsgIcon::Question, MsgIcon::Exclamation,
                                  MsgIcon::Information};
    // Only an icon in this list passes, so a number between or beyond them gives nothing.
    if (std::find(std::begin(kIcons), std::end(kIcons), static_cast<MsgIcon>(*icon)) == std::end(kIcons))
        return std::nullopt;
    if (*buttons < static_cast<int>(MsgButtons::OK) || *buttons > static_cast<int>(MsgButtons::RetryCancel))
        return std::nullopt;
    // Only 1 to 3 pass, so "0" or "4" give nothing.
    if (*defaultButton < 1 || *defaultButton > 3) return std::nullopt;
    return MessageBoxRequest{FromUtf8(arguments[1]), FromUtf8(arguments[2]), static_cast<MsgIcon>(*icon),
                             static_cast<MsgButtons>(*buttons), *defaultButton};
}

// At least the switch and a dialog name must follow the program.
bool IsDialogCommand(int argc, char** argv) { return argc >= 3 && std::strcmp(argv[1], kDialogSwitch) == 0; }

int RunDialogCommand(int argc, char** argv) {
    // Drops the program and the switch, leaving the dialog name first.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    const auto host = QtHost();
    if (!host) return kDialogFailed;
    // The chosen button's number becomes the exit code that ShowMessage matches above.
    if (auto request = MessageFromDialogArguments(arguments)) return static_cast<int>(host->ShowMessage(*request));
    if (arguments.size() != 2 || arguments[0] != kFolderDialog) return kDialogFailed;
    const auto folder = host->ChooseFolder(FromUtf8(arguments[1]));
    // A cancel ends with 1, which ChooseFolder treats as no folder.
    if (!folder) return 1;
    const std::string text = ToUtf8(*folder);
    // Written without a line end, so the reader takes every byte as the path.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return kFolderChosen;
}

}  // namespace kb::editor_library
