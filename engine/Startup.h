#pragma once
// The start-up both roles run, and the main window's load steps that act on models
// (which run in the request role too, without a window).

#include <string>

namespace kb {

// The product site, without a final "/".
std::u16string ProductSiteUrl();

// Data and temporary folders, the folders the program writes into, the user agent.
void InitializeApplication();

// The main window's load: placement and history, caption, the developer edition's
// preset-source export, size limits, the preset tree and the menu, the top page and the
// "/keyword" text.
void LoadMainWindow();

// What of the window's load a right-click request runs (MenuRunMode): only what is seen
// from outside, and the menu file read once for the request.
void LoadMainWindowForRequest();

}  // namespace kb
