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
// that file or the registration (the load decides it: MenuLoad.h, MenuSession.h). One that
// shows what the reader could not take is copied aside before a save replaces it.
#include <string>

namespace kb {

// Saves Menus into `fileName` ("" = the menu file of the current mode); an empty menu
// deletes the file. In browser mode the program's own registrations and scripts are
// written anew with it. Batch groups get their member slots rebuilt from the menu tree
// first. A menu file that is a link gives way to a plain file holding what it led to before
// the save takes effect, told in a box then; where it led is on the disk from before it gives
// way until that box is answered, and a save ended in between leaves the box to the next
// start or save. False when the save failed: a box has said
// which file and why (or which value the menu file cannot hold as it is, or that the menu
// would make a menu file larger than a load reads), and what the disk holds: every file as it
// was, or as an earlier failed save's journal, finished first, left it, or a save in effect
// that the next start completes.
bool SaveMenus(const std::u16string& fileName);

// Whether the last save of this run failed (no later one succeeding).
bool LastSaveFailed();

// The editor's start: tells of a link at the menu file that a save replaced and was ended
// before its box was answered, finishes a save that was interrupted after it took effect,
// and removes the temporary files of saves that never did. A journal that names anything but
// the save's own files in their own folders is set aside untouched. Whenever a journal of
// the browser's menu is not finished whole (files the save lost, a step that fails, a
// folder in a file's place, which sets the journal aside), the menu file alone says which
// entries there are from then on, on the disk, until a save has written the registration
// again; and while the journal is still to put the menu file in place, no save of this run
// writes over it. Each is told in a box, as is a failure. A journal set aside keeps the new
// content that waited for its files under copies' names, and the box names each copy, the
// menu file's first; a start or a save cut short while it sets a journal aside leaves the
// record of what it moves, and the next start (or save) completes it and names them all.
void FinishInterruptedSave();

// Puts back the start-up state of this unit and of the session it shares with the load
// (for tests); lets go of the data folder.
void ResetMenuSaveState();

}  // namespace kb
