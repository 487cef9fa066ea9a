#pragma once
// The main window's load, and the steps of it that act on models (its window-side steps go
// to the editor host between them).

namespace kb::FormMain {

// Placement and history, caption, the developer edition's preset-source export, size
// limits, the preset tree and the menu, the top page and the "/keyword" text. The start-up
// runs it for the editor only; a request runs LoadMainWindowForRequest in its place.
void LoadMainWindow();

}  // namespace kb::FormMain
