#pragma once
// The preset index as the program asks it: the catalogue's answer, and what a preset the
// catalogue does not hold means to the program, damaged data, with the offer to reset the
// menus.
#include <string_view>

#include "foundation/DynArray.h"

namespace kb {

// The built-in sheet of group & " " & title (the catalogue's GetPresetSheet). When no key
// matches, `notFound` becomes true; with `showError` false the result is an unallocated
// grid and nothing else happens, and with `showError` true the user is asked whether to
// reset the menus (OfferMenuReset) and the program ends either way (the call does not
// return).
StringGrid GetPresetSheet(std::u16string_view group, std::u16string_view title, bool& notFound, bool showError);

// The program's data is damaged: asks whether to reset the menus. Yes removes the menu
// file the program uses and every context-menu entry it registered, and starts the
// running edition anew (in launcher mode again as the launcher); either answer ends the
// program. A menu file that cannot be kept aside first is not reset, and the program then
// ends with a failure.
[[noreturn]] void OfferMenuReset();

}  // namespace kb
