#include "engine/EditorCalls.h"

#include "platform/EditorHost.h"

namespace kb {

void RefreshMenuGrid() { Host().RefreshMenuGrid(); }

}  // namespace kb
