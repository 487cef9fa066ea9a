/*
 * Keeps the program's title, folder and process-ending flag in file-local globals, and passes
 * ending the program and event handling on to the editor host. The program folder is read lazily
 * from the executable's link on first request, unless SetProgramFolder set one first.
 */
#include "platform/App.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

#include "platform/EditorHost.h"
#include "platform/Folders.h"

namespace kb::app {
namespace {
std::u16string g_title = u"Kestrelbay";
std::filesystem::path g_programFolder;
bool g_processEndsWithEditor = false;

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When /proc/self/exe cannot be read, the working folder stands in; if that fails too, the
    // path is empty, so ProgramFolder tries again on its next call.
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}
}  // namespace

const std::u16string& Title() { return g_title; }
void SetTitle(std::u16string title) { g_title = std::move(title); }

std::filesystem::path ProgramFolder() {
    if (g_programFolder.empty()) g_programFolder = ExecutableFolder();
    return g_programFolder;
}
void SetProgramFolder(std::filesystem::path folder) { g_programFolder = std::move(folder); }

std::filesystem::path ProgramOutputFolder() {
    const auto root = folders::RootOverride();
    if (!root) return ProgramFolder();
    std::filesystem::path folder = *root / "Program";
    std::error_code ignored;  // a folder that cannot be made fails the write that follows
    std::filesystem::create_directories(folder, ignored);
    return folder;
}
void SetProcessEndsWithEditor(bool ends) { g_processEndsWithEditor = ends; }
bool ProcessEndsWithEditor() { return g_processEndsWithEditor; }

void EndProgram(int exitCode) {
    Host().EndProgram(exitCode);
    // Reached only when the host's EndProgram returns instead of unwinding.
    std::exit(exitCode);
}
void ProcessPendingEvents() { Host().ProcessPendingEvents(); }

}  // namespace kb::app
