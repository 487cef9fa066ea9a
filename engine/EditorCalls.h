#pragma once
// What the engine asks of the editor's windows, by the names the program's units use;
// each goes through the editor host.

namespace kb {

// Refills the developer window's menu grid from Menus.
void RefreshMenuGrid();

}  // namespace kb
