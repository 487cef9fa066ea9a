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
#include <vector>

#include "engine/MenuFile.h"

namespace kb {

// Loads Menus from `fileName` ("" = the menu file of the current mode). Mode -1 loads the
// array alone (a request); mode 0 is the editor's full load, which also rebuilds the
// menu tree.
void LoadMenus(const std::u16string& fileName, int16_t mode);

// What a load has dropped from the menu.
struct DroppedEntries {
    // The notice about presets that no longer exist: a line per preset, and the entries
    // removed named below it. Empty when none.
    std::u16string vanishedPresets;
    // Browser mode: the texts, in index order, of the entries that neither a registration
    // nor the group of a registered entry lists.
    std::vector<std::u16string> unlisted;
};

// Builds the menu tree from what LoadMenus has read of `menuFile` into Menus (the tree
// holding only "Root"): the nodes of the own and other programs' entries (a batch group's
// members in the order of its slots, the order a save wrote them in), entries whose
// preset no longer exists removed, and in browser mode an entry that neither a
// registration nor the group of a registered entry lists removed too; then the window models
// are told (NotifyMenuLoaded), and TellDroppedEntries keeps the file aside and names what
// went. What the file holds that the load left out is told too
// (TellMenuFileProblem with `check`), once the tree is complete: a batch group whose slots a
// save would not write back as they are, rebuilt from its members in the tree, counts with
// it. Every box comes in this order: the registry file's (TellRegistryProblem), the menu
// file's, the notice, the entries dropped.
void LoadMenuTree(const std::u16string& menuFile, MenuFileCheck check);

// The request's half of it, about request `menuIndex` alone: when the preset its entry names
// no longer exists, a box says that the entry is not run and that the editor's next start
// removes it, and false is returned; the request must then end. A batch group's box names
// its members whose preset is gone, which requests of their own would refuse. The other
// entries of Menus are none of the request's business.
bool ShowVanishedPresetNotice(int16_t menuIndex);

// After the editor's full load has read `menuFile`: a file that is there but could not be
// read is told in a box and protected from every later save; one holding something the
// load left out is copied aside (KeepCopyAside, AtomicFile.h) and told, or, when no copy
// can be made, protected too.
void TellMenuFileProblem(const std::u16string& menuFile, const MenuFileCheck& check);

// After the editor's full load has dropped entries: the menu file is copied aside (once for
// every box of the load) and the notice about presets that are gone, then the entries no
// registration lists, are told in a box each that names the copy; when no copy can be made,
// no save of this run writes over the file.
void TellDroppedEntries(const std::u16string& menuFile, const MenuFileCheck& check, const DroppedEntries& dropped);

// In browser mode, whether the registry file can say which of the program's entries exist:
// false when it is missing, is there but could not be read, or is damaged, and while a
// start that found a save's files lost has left the registration out of step with the menu
// file (until a save writes it again). The load then builds the top level from the menu
// file instead of dropping entries, and says so.
bool RegistryCanListEntries();
// Tells the user why the registry file could not list the entries; a damaged one is copied
// aside first, one that cannot be read is protected from every later save.
void TellRegistryProblem();

}  // namespace kb
