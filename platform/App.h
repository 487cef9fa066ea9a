#pragma once
// The running program's identity: its title (which decides the edition), its folder,
// and the one way to end it.
#include <filesystem>
#include <string>

namespace kb::app {

// The title the program was built with; message boxes show it as their caption.
const std::u16string& Title();
void SetTitle(std::u16string title);

// The folder that holds the running executable (and PresetTree.TXT beside it).
std::filesystem::path ProgramFolder();
void SetProgramFolder(std::filesystem::path folder);

// The folder for the files the program writes beside itself (the developer edition's log,
// its analysis, its preset export and its spare menu): the program folder, or
// $KESTRELBAY_ROOT/Program under the root override, which confines everything a run
// writes. Created when missing under the root.
std::filesystem::path ProgramOutputFolder();

// Ends the program: the editor host decides how (the editor leaves its event loop, tests
// throw ProgramEnded); when the host lets it, the process exits here.
[[noreturn]] void EndProgram(int exitCode = 0);

// Set by the window program: its process ends as soon as the editor's event loop is over,
// everything the program keeps being written by then, without Qt's teardown, which waits
// for the name lookups its helper threads cannot give up (for as long as a lookup takes
// to fail without a network). Unset, as in tests that run the editor in their own
// process, the editor tears Qt down and returns.
void SetProcessEndsWithEditor(bool ends);
bool ProcessEndsWithEditor();

// Lets the window system handle the events waiting for it, once (through the editor
// host; nothing without a window).
void ProcessPendingEvents();

// How a host that must unwind to its own loop ends the program.
struct ProgramEnded {
    int exitCode;
};

}  // namespace kb::app
