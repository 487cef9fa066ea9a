// The executable of both roles. Built twice: as the request program, which the scripts
// start for every right-click (its C++ runtime linked in, so a start loads almost no
// library) and which hands every other start to the window program; and as the window
// program, which loads the editor library and brings the window models.
#include "engine/Main.h"
#include "platform/App.h"
#include "platform/EditorLibrary.h"
#ifndef KESTRELBAY_REQUEST_PROGRAM
#include "forms/WindowModels.h"
#endif

#ifdef KESTRELBAY_DEVELOPER_EDITION
static constexpr const char16_t* kTitle = u"Kestrelbay Vestrum";
#else
static constexpr const char16_t* kTitle = u"Kestrelbay";
#endif

int main(int argc, char** argv) {
    kb::app::SetTitle(kTitle);
#ifdef KESTRELBAY_REQUEST_PROGRAM
    kb::editor_library::UseWindowProgram(KB_WINDOW_PROGRAM);
    if (!kb::IsRequestCommandLine(argc, argv)) return kb::editor_library::RunWindowProgram(argv);
    return kb::Main(argc, argv);
#else
    if (kb::editor_library::IsDialogCommand(argc, argv)) return kb::editor_library::RunDialogCommand(argc, argv);
    kb::app::SetProcessEndsWithEditor(true);
    return kb::Main(argc, argv, &kb::WindowModels());
#endif
}
