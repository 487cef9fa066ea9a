#pragma once
// Serving one right-click request: the entry's address built from its preset and the
// page data, handed back to the script or given to the program it names.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/MenuEntry.h"

namespace kb {

// Serves entry `menuIndex` and writes its hand-over file. Ends in the caller (Main ends
// the program after it), except where a message or the preset lookup ends it first.
void ServeMenuRequest(int16_t menuIndex);

// TempFolder + "/Temp_" + four digits + ".Txt".
std::u16string HandOverFileName(int16_t menuIndex);

// Removes the request's hand-over file, so that a request that ends early never lets the
// script open the previous request's address.
void RemoveHandOverFile(int16_t menuIndex);

// The page value a request feeds into its preset, by event type and the preset's
// context precedence; false when none applies.
bool ChooseRequestInput(std::u16string& input);

// Whether the address entry `entry` (of the current preset) builds for the page value
// `input` may hold page data: the value through its insert parameter, or the page title
// through a "{Title}" parameter. Only a program entry's address without either holds
// nothing but the user's own words.
bool PageDataInAddress(const MenuEntry& entry, const std::u16string& input);

// The argument vector that starts `program` with `address`: the program text cut the way
// a Windows command line is, the preset's fixed leading words (its address head) as
// arguments of their own, and the rest of the address, less the blanks that part it from
// them, as exactly one argument. An address that carries no page data holds only the
// entry's own words and is cut like a command line.
std::vector<std::u16string> ProgramArguments(const std::u16string& program, const std::u16string& address,
                                             bool carriesPageData = true);

}  // namespace kb
