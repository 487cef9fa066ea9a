#pragma once
// The browser's context-menu key: one subkey of HKEY_CURRENT_USER
// "Software\Microsoft\Internet Explorer\MenuExt" per registered top-level entry, named
// by the entry's text. The program's own subkeys carry a marker value (its entry's
// index); subkeys without it belong to other software and are never changed.
#include <string>
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

inline constexpr std::u16string_view kMenuExtKey = u"Software\\Microsoft\\Internet Explorer\\MenuExt";

// Deletes the subkey `text` with its default value, the marker value and "Contexts";
// false when the subkey cannot be opened.
bool DeleteMenuExt(std::u16string_view text, std::u16string_view markerName);

// Deletes every subkey that carries the marker value; the others stay. Nothing is reported.
void DeleteMenuExtByMarker(std::u16string& markerName);

// The names of all subkeys of the key; unallocated when there is none.
StringArray GetMenuExtNames();

}  // namespace kb
