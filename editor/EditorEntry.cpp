// The functions the executable looks up after loading this library.
#include <QApplication>
#include <QMainWindow>

#include "editor/QtFolderChooser.h"
#include "editor/QtPrompt.h"
#include "editor/QtText.h"
#include "engine/MainWindowModel.h"

extern "C" {

__attribute__((visibility("default"))) kb::PromptService* kb_editor_make_prompt() {
    return new kb::editor::QtPrompt();
}

__attribute__((visibility("default"))) kb::FolderChooserService* kb_editor_make_folder_chooser() {
    return new kb::editor::QtFolderChooser();
}

__attribute__((visibility("default"))) int kb_editor_run(int argc, char** argv) {
    (void)argc;
    (void)argv;
    kb::editor::EnsureApplication();
    QMainWindow window;
    window.setWindowTitle(kb::editor::ToQString(kb::FormMain::Caption()));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
}
