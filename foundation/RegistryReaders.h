#pragma once
// The program's reads of the registry store, with the results the Windows calls give:
// a DWORD, a string, the names of a key's values or subkeys.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DynArray.h"
#include "platform/Registry.h"

namespace kb {

using RegRoot = registry::Root;
inline constexpr RegRoot HKEY_CURRENT_USER = RegRoot::CurrentUser;
inline constexpr RegRoot HKEY_LOCAL_MACHINE = RegRoot::LocalMachine;

// `failed` is true when nothing could be read.
int32_t RegReadDword(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed);
// `valueName` "" reads the key's default value. An empty string counts as a failed read.
std::u16string RegReadString(RegRoot root, std::u16string_view keyPath, std::u16string_view valueName, bool& failed);
// Unallocated when the key is missing or has no names.
StringArray RegGetValueNames(RegRoot root, std::u16string_view keyPath);
StringArray RegGetSubKeyNames(RegRoot root, std::u16string_view keyPath);

}  // namespace kb
