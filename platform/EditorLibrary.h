#pragma once
// The editor (Qt) lives in a shared library beside the executable, loaded only when a
// window or a message box must be shown: loading Qt costs far more than a whole
// right-click request otherwise does.
#include <memory>

namespace kb {
class PromptService;
class FolderChooserService;
}

namespace kb::editor_library {

// True when a display is available (DISPLAY, WAYLAND_DISPLAY or an explicit Qt platform).
bool DisplayAvailable();

// The Qt prompt service, or null when there is no display or the library cannot load.
std::shared_ptr<PromptService> QtPrompt();

// The Qt folder chooser, or null when there is no display or the library cannot load.
std::shared_ptr<FolderChooserService> QtFolderChooser();

// Runs the editor's main window; returns the editor's exit code, or -1 when the library
// cannot be loaded.
int RunEditor(int argc, char** argv);

}  // namespace kb::editor_library
