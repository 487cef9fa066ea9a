#pragma once
// The editor's full load of the menu: the menu file read, the menu tree built from the
// registration (in browser mode) or from the file (in launcher mode), each entry's preset
// looked up, what cannot stay dropped, and the user told of all of it. A request's start
// tells only whether the entry clicked names a preset that no longer exists.
//
// In browser mode the registry is the list of the program's own entries and the menu file
// the store of their data: after the file is read, the menu tree is built from the MenuExt
// subkeys in the registry's listing order, and an entry whose subkey, group or preset is
// gone is dropped. In launcher mode the tree is built from Menus alone.
//
// What the load finds wrong (a file that cannot be read, parts it could not take, entries it
// drops, a registry file that cannot list the entries) it tells, and keeps in the session
// (MenuSession.h) what every later save of the run must respect.
#include <cstdint>
#include <string>

namespace kb {

// Loads Menus from `fileName` ("" = the menu file of the current mode). Mode -1 loads the
// array alone (a request); mode 0 is the editor's full load, which also rebuilds the
// menu tree.
void LoadMenus(const std::u16string& fileName, int16_t mode);

// The request's half of it, about request `menuIndex` alone: when the preset its entry names
// no longer exists, a box says that the entry is not run and that the editor's next start
// removes it, and false is returned; the request must then end. A batch group's box names
// its members whose preset is gone, which requests of their own would refuse. The other
// entries of Menus are none of the request's business.
bool ShowVanishedPresetNotice(int16_t menuIndex);

}  // namespace kb
