#pragma once
// The browser's context-menu key: one subkey of HKEY_CURRENT_USER
// "Software\Microsoft\Internet Explorer\MenuExt" per registered top-level entry, named by
// the entry's text, holding the script's path (default value), the contexts in which the
// browser offers the entry ("Contexts") and the program's marker value (the entry's index
// in Menus). Subkeys without a readable marker belong to other software: they are listed
// and counted, never changed. Registry errors are never shown to the user.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

inline constexpr std::u16string_view kMenuExtKey = u"Software\\Microsoft\\Internet Explorer\\MenuExt";
// The name of the marker value every caller passes.
inline constexpr std::u16string_view kMenuExtMarker = u"ByKestrelbay";

// Creates or opens the subkey `text` and writes the script path, "Contexts" and the marker
// (and "Flags" when `flags` is not 0). True when the subkey was created or opened; false
// when the text cannot name a subkey of its own (empty, or holding "\", which would name a
// key further down) or the key cannot be created. A failed value write does not change
// the result.
bool RegisterMenuExt(std::u16string_view text, std::u16string_view markerName, std::u16string_view scriptPath,
                     int32_t contexts, int32_t index, int32_t flags);

// True when `text` names a subkey of its own: not empty and without "\".
bool IsRegistrableMenuText(std::u16string_view text);

// Deletes the subkey `text` with its values; false when it cannot be opened.
bool DeleteMenuExt(std::u16string_view text, std::u16string_view markerName);

// Deletes every subkey that carries the marker value; the others stay.
void DeleteMenuExtByMarker(std::u16string_view markerName);

// The names of all subkeys, in the registry's listing order; unallocated when none.
StringArray GetMenuExtNames();

// "Software\...\MenuExt\" + name.
std::u16string MenuExtSubkey(std::u16string_view name);

}  // namespace kb
