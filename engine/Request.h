#pragma once
// Serving one right-click request: the entry's address built from its preset and the
// page data, handed back to the script or given to the program it names.
#include <cstdint>

namespace kb {

void ServeMenuRequest(int16_t menuIndex);

}  // namespace kb
