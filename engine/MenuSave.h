#pragma once
// The save of the menu as one commit, and what keeps the user's menu whole around it.
//
// A save puts the menu file, the scripts of the top-level entries and the registry file
// in place as one change (platform/FileCommit.h): killed, cut off or failed at any step,
// the next start finds either the whole old menu or the whole new one. A save that fails
// says so and changes nothing.
//
// A menu or registry file that is there but cannot be read is never taken for an empty
// one: the editor says which file and why, and while it stays open no save writes over
// that file or the registration. One that shows what the reader could not take is copied
// aside before a save replaces it. One editor at a time works on a data folder.
#include <string>
#include <vector>

#include "engine/MenuFile.h"

namespace kb {

// Saves Menus into `fileName` ("" = the menu file of the current mode); an empty menu
// deletes the file. In browser mode the program's own registrations and scripts are
// written anew with it. Batch groups get their member slots rebuilt from the menu tree
// first. False when the save failed: a box has said which file and why (or which value the
// menu file cannot hold as it is), and every file is as it was.
bool SaveMenus(const std::u16string& fileName);

// Whether the last save of this run failed (no later one succeeding).
bool LastSaveFailed();

// The journal of a save, in the data folder.
std::u16string SaveJournalFile();

// The editor's start: finishes a save that was interrupted after it took effect, and
// removes the temporary files of saves that never did. A journal that names anything but
// the save's own files in their own folders is set aside untouched. Whenever a journal of
// the browser's menu is not finished whole (files the save lost, a step that fails, a
// folder in a file's place, which sets the journal aside), the menu file alone says which
// entries there are from then on, on the disk, until a save has written the registration
// again; and while the journal is still to put the menu file in place, no save of this run
// writes over it. Each is told in a box, as is a failure.
void FinishInterruptedSave();

// A request's start: the same without a box, only when no editor is at work on the data
// folder (never waiting for one), and leaving a save with files lost to the editor. Costs
// one look for the journal otherwise.
void FinishInterruptedSaveForRequest();

// Takes the data folder for this editor for as long as the program runs. False when
// another editor (either edition, either mode) has it: a box has said so.
bool TakeDataFolderForEditor();
// Lets go of it before the program ends, for an editor this one starts in its place.
void LetGoOfDataFolder();

// After the editor's full load has read `menuFile`: a file that is there but could not be
// read is told in a box and protected from every later save; one holding something the
// load left out is copied aside (KeepCopyAside, AtomicFile.h) and told, or, when no copy
// can be made, protected too.
void TellMenuFileProblem(const std::u16string& menuFile, const MenuFileCheck& check);

// After the editor's full load in browser mode has dropped the entries `texts` (no
// registration and no registered group lists them): the menu file is copied aside and the
// entries are named in a box, or, when no copy can be made, no save of this run writes
// over the file.
void TellDroppedEntries(const std::u16string& menuFile, const MenuFileCheck& check,
                        const std::vector<std::u16string>& texts);

// In browser mode, whether the registry file can say which of the program's entries exist:
// false when it is missing, is there but could not be read, or is damaged, and while a
// start that found a save's files lost has left the registration out of step with the menu
// file (until a save writes it again). The load then builds the top level from the menu
// file instead of dropping entries, and says so.
bool RegistryCanListEntries();
// Tells the user why the registry file could not list the entries; a damaged one is copied
// aside first, one that cannot be read is protected from every later save.
void TellRegistryProblem();

// Puts back the start-up state of this unit (for tests); lets go of the data folder.
void ResetMenuSaveState();

}  // namespace kb
