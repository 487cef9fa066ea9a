#include "engine/Request.h"

#include "engine/Program.h"

namespace kb {

void ServeMenuRequest(int16_t menuIndex) {
    (void)menuIndex;
    MenuRunMode = true;
}

}  // namespace kb
