#pragma once
// What the engine asks of the editor's windows. The editor installs its handlers once its
// windows exist; until then (the request role, tests) the calls do nothing.
#include <functional>

namespace kb {

// Refills the developer window's menu grid from Menus.
void RefreshMenuGrid();
void SetRefreshMenuGridHandler(std::function<void()> handler);

}  // namespace kb
