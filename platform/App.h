#pragma once
// The running program's identity: its title (which decides the edition), its folder,
// and the one way to end it.
#include <filesystem>
#include <functional>
#include <string>

namespace kb::app {

// The title the program was built with; message boxes show it as their caption.
const std::u16string& Title();
void SetTitle(std::u16string title);

// The folder that holds the running executable (and PresetTree.TXT beside it).
std::filesystem::path ProgramFolder();
void SetProgramFolder(std::filesystem::path folder);

// Ends the program at once. Tests install a hook (typically one that throws) so that
// "the program ends" is observable; the hook must not return.
[[noreturn]] void EndProgram(int exitCode = 0);
void SetEndProgramHook(std::function<void(int)> hook);

// Lets the window system handle the events waiting for it, when one runs (the editor
// installs the handler); nothing otherwise.
void ProcessPendingEvents();
void SetPendingEventsHandler(std::function<void()> handler);

// Thrown by the test hook installed with InstallThrowingEndHook().
struct ProgramEnded {
    int exitCode;
};
void InstallThrowingEndHook();

}  // namespace kb::app
