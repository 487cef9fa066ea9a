#pragma once
// What the disk says of the menu's saves, read the same way by the editor's start and load,
// its saves and a right-click request: which files a save may change (and so all its journal
// may name), and whether the registration may be out of step with the menu file. Nothing here
// changes the disk.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileCommit.h"

namespace kb {

// "Menu.INI" or "MenuLauncher.INI": the menu file of either mode.
bool OwnMenuFile(std::string_view name);
// The name of the registry file a save writes (the user's, in its own folder).
std::string RegistryFileName();

// The files a save may change, and so all a journal found at a start may name: the menu
// file of either mode, the mark of a registration out of step, the scripts, and the
// registry file, each in its own folder.
CommitScope SaveScope();

// Whether a change of `files` changes the browser's menu (the menu file of browser mode, its
// scripts or the registration), rather than the launcher's menu file alone.
bool ChangesTheBrowsersMenu(const std::vector<std::filesystem::path>& files);

// Why the registration may not match the menu file, so that the entry a script's number
// names need not be the one the browser listed; the first reason found.
enum class OutOfStep {
    No,
    // A save's journal, or the record of its set-aside, that may change the browser's menu
    // (or that no save wrote, which may change anything) is on the disk: the save is at work,
    // or was cut short, and the editor has still to finish or tell it.
    SaveUnfinished,
    // The mark of a start that could not finish a save whole: until a save writes the
    // registration again.
    Marked,
    // This run of the editor found the registration out of step (a registry file it could
    // not take whole, a mark it could not write).
    ThisRun,
};
OutOfStep RegistrationOutOfStep();

}  // namespace kb
