// The functions the executable looks up after loading this library.
#include "editor/QtHost.h"

extern "C" {

// A host for boxes and dialogs without the main window (a request that must ask).
__attribute__((visibility("default"))) kb::EditorHost* kb_editor_make_host() {
    return new kb::editor::QtHost(kb::editor::QtHost::Role::DialogsOnly);
}

// The editor role: the application, the host and the hidden main window.
__attribute__((visibility("default"))) bool kb_editor_start(int argc, char** argv) {
    return kb::editor::StartEditorRole(argc, argv);
}

// Shows the main window and runs the event loop until the program ends.
__attribute__((visibility("default"))) int kb_editor_run() { return kb::editor::RunEditorRole(); }

// Ends the editor role without running it (the start-up ended the program first).
__attribute__((visibility("default"))) void kb_editor_end(int exitCode) { kb::editor::EndEditorRole(exitCode); }
}
