#pragma once
// The registration of the menu with the browser, the half of every save that goes beyond
// the menu file. After the file is written in browser mode, the program's own subkeys and
// scripts are rewritten so that the marker values and script numbers use the current
// indexes. Launcher mode registers nothing.
#include <string>

#include "foundation/DynArray.h"

namespace kb {

class FileCommit;

// Browser mode: whether a top-level entry stands at an index beyond the menu's limit, which
// no script name numbers (a hand-made menu of more than kTotalMenuLimit entries).
bool RegistersBeyondTheLimit();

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
