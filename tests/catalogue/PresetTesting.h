#pragma once
// What the tests of the preset families share: a menu entry made from a built-in preset
// the way the editor makes a new one, the address such an entry opens, and a look at the
// raw lines and the loaded choices.
#include <string>
#include <string_view>
#include <vector>

#include "engine/MenuEntry.h"
#include "foundation/DynArray.h"
#include "tests/catalogue/PresetCases.h"  // NewEntryFromPreset

namespace kb::test {

// The address `entry` opens for the page value, its preset loaded as a request loads it.
// A preset of these families starts no program.
std::u16string AddressFor(const MenuEntry& entry, std::u16string_view pageValue);

// The lines the preset's procedure returns: `rows` lines of exactly `width` cells each
// (width - 1 TABs, trailing ones included).
void ExpectLinesOfWidth(const StringArray& lines, int rows, int width);

// Parameter k's choices of the current preset, each "display" TAB "value".
std::vector<std::u16string> ChoicesOf(int k);

}  // namespace kb::test
