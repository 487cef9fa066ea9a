#pragma once
// The engine's one way up to the window models, which stand above it and show its
// models: the window program connects them before its start-up runs (Main), and so does
// the reset of the whole core's state for tests. A request connects nothing, and the
// engine then tells no one.
#include <string>

namespace kb {

class WindowLink {
public:
    virtual ~WindowLink() = default;
    // The main window's load, which the start-up of the editor runs.
    virtual void LoadMainWindow() = 0;
    // An operation of IeMenuEdit.h changed the menu model.
    virtual void MenuEdited() = 0;
    // The editor's full load has built the menu tree (before its notice, if any, is shown).
    virtual void MenuLoaded() = 0;
    // A line of the developer log, for the developer window.
    virtual void DeveloperLogLine(const std::u16string& text) = 0;
};

// Connects the window models; nullptr disconnects them.
void ConnectWindow(WindowLink* window);
// The window models connected, nullptr when none.
WindowLink* ConnectedWindow();

// The engine's calls: each tells the window models when they are connected.
void NotifyMenuEdited();
void NotifyMenuLoaded();

}  // namespace kb
