#pragma once
// The editor (Qt) lives in a shared library beside the executable, loaded only when a
// window or a message box must be shown: loading Qt costs far more than a whole
// right-click request otherwise does.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompt.h"

namespace kb {
class EditorHost;
}

namespace kb::editor_library {

// The environment variables that each make a display available: an X server, a Wayland
// compositor, or an explicit Qt platform.
inline constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// True when one of kDisplayVariables is set and not empty.
bool DisplayAvailable();

// The editor library's host for a run without the main window (message boxes and the
// folder chooser as Qt dialogs), or null when there is no display or the library cannot
// load.
std::shared_ptr<EditorHost> QtHost();

// Starts the editor role: the library creates the application, installs its host and
// creates the main window, hidden, before the start-up runs the window's load. False when
// the library cannot be loaded.
bool StartEditor(int argc, char** argv);

// Shows the main window and runs the event loop until the program ends; the exit code.
int RunEditor();
// Takes the editor role down when the program ends with `exitCode` before RunEditor ran
// (the window program's process ends there).
void EndEditor(int exitCode);

// The request program (started for every right-click) carries its C++ runtime inside, so
// it cannot load the editor library, whose Qt brings the shared one: every other start
// runs the window program beside it, and the boxes a request shows are the window
// program's too, one short run per box.
//
// After this, QtHost gives dialogs shown by runs of `program`, a file in the program
// folder.
void UseWindowProgram(std::filesystem::path program);
// Replaces this process with the window program, with the same arguments; returns (1)
// only when it cannot be started.
int RunWindowProgram(char** argv);

// The window program's side: whether its arguments ask for one dialog, and showing it.
// A box answers with its button's number as the exit code; the folder chooser writes the
// folder to standard output and ends with kFolderChosen.
bool IsDialogCommand(int argc, char** argv);
int RunDialogCommand(int argc, char** argv);
constexpr int kFolderChosen = 0;
constexpr int kDialogFailed = 125;  // no display, no editor library, bad arguments

// The arguments (after the program) that ask for a box, and the box they ask for.
std::vector<std::string> MessageDialogArguments(const MessageBoxRequest& request);
std::optional<MessageBoxRequest> MessageFromDialogArguments(const std::vector<std::string>& arguments);

}  // namespace kb::editor_library
