#pragma once
// The editor (Qt) lives in a shared library beside the executable, loaded only when a
// window or a message box must be shown: loading Qt costs far more than a whole
// right-click request otherwise does.
#include <memory>

namespace kb {
class EditorHost;
}

namespace kb::editor_library {

// True when a display is available (DISPLAY, WAYLAND_DISPLAY or an explicit Qt platform).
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

}  // namespace kb::editor_library
