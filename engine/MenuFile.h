#pragma once
// The menu file: Menus kept between runs as an INI file in the data folder.
//
//   [SYSTEM]  COUNT=<number of entries>
//   [MENU_0000] ... one section per entry, index in four digits, keys in this order:
//     TEXT, GROUP, TITLE, VERSION, KEY,
//     "PARAMETER 00kk" / "FLAG USE 00kk" for each slot in use or holding a value,
//     INSERT POSITION, CONTEXT, FLAG NEW WINDOW (the open mode), STYLE
//
// A save replaces the whole file at once, together with the scripts and the registration
// (MenuSave.h). A damaged file loads what it holds and never fails.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/MenuEntry.h"

namespace kb {

// The menu file of the current mode: DataFolder + "/Menu.INI", in launcher mode
// DataFolder + "/MenuLauncher.INI".
std::u16string MenuFileName();

// The file halves of the full load (MenuLoad.h) and of the save (MenuSave.h), which build
// on this file; it knows neither.
// ReadMenuFile replaces Menus by the file's entries when the file holds at least one;
// WriteMenuFile writes Menus (or deletes the file when Menus is empty).
void ReadMenuFile(const std::u16string& file);

// What a request needs of the menu file, through ReadMenuFile's one-pass reader: Menus
// holds every entry the file holds (empty when none), entry `index` (with its members when
// it is a batch group) as ReadMenuFile reads them, every other entry with its preset, key
// and style alone. Gives 0, also when there is no file; else
// the errno value the file could not be read with (Menus is then empty).
int ReadMenuFileForRequest(const std::u16string& file, int16_t index);
bool WriteMenuFile(const std::u16string& file);

// What the full load found in a menu file.
struct MenuFileCheck {
    int error = 0;         // the file could not be read (an errno value; ENOENT: there is none)
    std::string bytes;     // the file as it was read
    bool leftOut = false;  // the reader saw something in it that no entry took
    size_t entries = 0;    // the number of entries read
    // Its bytes are UTF-8 text beyond ASCII rather than the code page (a text editor saved
    // it so): its names read as other characters.
    bool writtenInUtf8 = false;
};
// ReadMenuFile, and what the file holds that the entries read did not take: a save of the
// menu would drop it. A file the program wrote holds nothing such.
MenuFileCheck ReadMenuFileChecked(const std::u16string& file);
// The text WriteMenuFile writes (batch groups get their slots rebuilt first).
std::string MenuFileText();

// A value of Menus that the menu file cannot hold as it is: written as a save writes it and
// read back as a load reads it, it would come back changed (a character the code page
// lacks, a line break).
struct UnheldValue {
    size_t entry = 0;          // index in Menus
    std::u16string key;        // the value's key in the file: "TEXT", "PARAMETER 0003" ...
    std::u16string character;  // the value's first character that would change (a surrogate pair whole)
};
// The first such value, in the order of the entries and of the keys in the file.
std::optional<UnheldValue> FirstValueTheMenuFileCannotHold();
// When Menus holds such a value, says in a box which (entry, key, character) and that the
// menu was not saved, and returns true: a save must then write nothing.
bool TellValueTheMenuFileCannotHold();

// When `size`, that of the menu file a save would write from Menus (MenuFileText), is more
// than a load reads, says in a box how large, the limit and the largest entry, and that the
// menu was not saved, and returns true: a save must then write nothing.
bool TellMenuFileTooLarge(size_t size);

// Fills a batch group's 50 slots from the group's children in the menu tree, in the
// order they were added to the tree; a group whose node is missing gets empty slots.
void RebuildBatchSlots(MenuEntry& group);

}  // namespace kb
