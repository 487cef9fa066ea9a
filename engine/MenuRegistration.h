#pragma once
// The halves of the editor's full load and of every save that go beyond the menu file.
//
// In browser mode the registry is the list of the program's own entries and the menu file
// the store of their data: after the file is read, the menu tree is built from the MenuExt
// subkeys in the registry's listing order, and an entry whose subkey, group or preset is
// gone is dropped. In launcher mode the tree is built from Menus alone. After the file is
// written in browser mode, the program's own subkeys and scripts are rewritten so that the
// marker values and script numbers use the current indexes.
#include <string>
#include <vector>

#include "foundation/DynArray.h"

namespace kb {

class FileCommit;

// Builds the menu tree from what LoadMenus has read into Menus (the tree holding only
// "Root"): the nodes of the own and other programs' entries, entries whose preset no
// longer exists removed (with one notice listing those presets, after the window models
// were told: NotifyMenuLoaded). In browser mode an entry that neither a registration nor
// the group of a registered entry lists is removed too: their texts, in index order, are
// the result (TellDroppedEntries, MenuSave.h, copies the file aside and names them).
std::vector<std::u16string> LoadMenuTree();

// Browser mode: whether a top-level entry stands at an index beyond the menu's limit, which
// no script name numbers (a hand-made menu of more than kTotalMenuLimit entries).
bool RegistersBeyondTheLimit();

// The request's half of it: the notice about presets that no longer exist, exactly as
// LoadMenuTree would show it for the entries in Menus, without building the tree.
void ShowVanishedPresetNotice();

// False when no entry the tree could take names a preset that no longer exists: then there
// is no notice, and neither the walk nor the batch groups' slots are needed for it. Reads
// only the entries' group, title, key and style.
bool MenuMayHoldVanishedPresets();

// Browser mode: removes the program's own MenuExt subkeys, then registers every top-level
// entry in index order (inside the registry batch the caller keeps open, so the registry
// file changes with the rest of the save). Each one's script, and the removal of every old
// script the new menu does not write again, go into `commit`. With Menus empty only the own
// subkeys are removed. Gives the texts of the entries that cannot be registered (an empty
// text or one holding "\"). Launcher mode: nothing.
StringArray RegisterMenus(FileCommit& commit);

// After a save that wrote the scripts: removes the other pages ("*.htm") of the Script
// folder, which the program never writes and no menu uses. They stay out of the save's
// commit, which changes only the program's own files; failures are ignored.
void RemoveOtherPagesOfTheScriptFolder();

// The message naming the entries the save could not register.
std::u16string UnregisteredMenusMessage(const StringArray& texts);

}  // namespace kb
