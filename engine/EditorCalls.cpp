/*
 * Refreshes the menu grid's model first, then the host's grid.
 */
#include "engine/EditorCalls.h"

#include "engine/MenuGrid.h"
#include "platform/EditorHost.h"

namespace kb {

void RefreshMenuGrid() {
    RefreshMenuGridModel();
    Host().RefreshMenuGrid();
}

}  // namespace kb
